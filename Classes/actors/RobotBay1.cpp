/*
 * Rolls one of three looks for a flyer, and what follows hangs on that roll. init() stores it in
 * variant, which decides size, score, speed and whether the flyer is armed; die() reads it again
 * to choose between bursting and crashing. attack() and free() use the gas bag's animations alone.
 */
#include "actors/RobotBay1.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"

namespace {

constexpr int kVariants = 3;
constexpr int kGasBag = 1;
constexpr int kFastestSpeedSpread = 150;
constexpr int kSaucerSpeed = -200;
// One in this many flyers announces itself.
constexpr int kSoundOdds = 3;
constexpr float kFreeAfter = 0.15f;
constexpr float kCrashGround = 110;

struct Look {
  const char* sprite;
  const char* sheet;
  const char* idle;
  engine::Size hitSize;
  int score;
  const char* sound;  // nullptr: silent
};

// Entries 0 and 2 look alike but score 50 and 20, and of these two only entry 0 has a sound. Index
// 1 must stay the gas bag, since kGasBag picks it out.
constexpr Look kLooks[kVariants] = {
    {assets::sprite::kPhithuyen1,
     assets::sheet::kPhithuyen,
     assets::anim::kPhithuyenIdle,
     {160, 30},
     50,
     assets::kBegin2Mp3},
    {assets::sprite::kKhidot1,
     assets::sheet::kRoboBig,
     assets::anim::kRoboKhidotIdle,
     {30, 200},
     100,
     assets::kBegin1Mp3},
    {assets::sprite::kPhithuyen1,
     assets::sheet::kPhithuyen,
     assets::anim::kPhithuyenIdle,
     {160, 30},
     20,
     nullptr},
};

}  // namespace

engine::RefPtr<RobotBay1> RobotBay1::create() {
  return engine::makeRef<RobotBay1>();
}

bool RobotBay1::init() {
  if (!HoppingFlyer::init()) return false;
  auto& random = engine::Engine::get().random();
  variant = random.uniform(kVariants);
  const Look& look = kLooks[variant];
  document = assets::kEnemiesPshs;
  makeBody(look.sheet, look.sprite, look.idle);
  kind = kRegular;
  hitSize = look.hitSize;
  score = look.score;
  armed = variant == kGasBag;
  if (armed) {
    speed = -20;
    attackInterval = 2.5f;
    attackTimer = 1;
  } else {
    // Gives -200 to -349, as the draw is 0 to 149.
    speed = kSaucerSpeed - random.uniform(kFastestSpeedSpread);
  }
  // A silent look stops at the first test and draws no number, so the later draws of a seeded run
  // depend on the variant.
  if (look.sound && random.uniform(kSoundOdds) == 0)
    GameSound::sharedGameSound()->playEffectSound(look.sound);
  return true;
}

void RobotBay1::attack() {
  attackTwoWay(
      assets::anim::kRoboKhidotAttack, kFreeAfter, [this] { free(); }, true);
}

void RobotBay1::free() {
  runState(assets::anim::kRoboKhidotIdle);
}

// The gas bag bursts; a saucer tilts and falls smoking.
void RobotBay1::die() {
  if (variant == kGasBag) {
    burst();
    return;
  }
  stopAllActions();
  state = kDying;
  runState(assets::anim::kPhithuyenDie);
  crash(kCrashGround);
  GameSound::sharedGameSound()->playEffectSound(assets::kDie1Mp3);
}
