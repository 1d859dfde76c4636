/*
 * Picks a small or a big ship at random and runs both through the same code, with their
 * differences kept in one table. init() sets variant first, and attack(), free() and die() look
 * the row up again through it. The attack hands over free() as a callback, which puts the idle
 * animation back.
 */
#include "actors/SpaceShip.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"

namespace {

// One in this many ships announces itself.
constexpr int kSoundOdds = 3;
constexpr float kFreeAfter = 0.15f;

struct Look {
  const char* sprite;
  const char* idle;
  const char* attack;
  const char* die;
  engine::Size hitSize;
  int speed;
  float crashGround;
  const char* sound;
};

// Variants 1 (small) and 2 (big).
constexpr Look kLooks[2] = {
    {assets::sprite::kSpaceshipMini1,
     assets::anim::kSpaceshipMiniIdle,
     assets::anim::kSpaceshipMiniAttack,
     assets::anim::kSpaceshipMiniDie,
     {200, 80},
     -40,
     110,
     assets::kBegin1Mp3},
    {assets::sprite::kSpaceshipBig1,
     assets::anim::kSpaceshipBigIdle,
     assets::anim::kSpaceshipBigAttack,
     assets::anim::kSpaceshipBigDie,
     {200, 160},
     -20,
     180,
     assets::kBegin2Mp3},
};

// Variants count from 1 and rows from 0, so variant 2 reads kLooks[1]. The caller must pass 1 or
// 2; init() draws 0 or 1 and adds 1.
const Look& lookOf(int variant) {
  return kLooks[variant - 1];
}

}  // namespace

engine::RefPtr<SpaceShip> SpaceShip::create() {
  return engine::makeRef<SpaceShip>();
}

bool SpaceShip::init() {
  if (!HoppingFlyer::init()) return false;
  auto& random = engine::Engine::get().random();
  variant = random.uniform(2) + 1;
  const Look& look = lookOf(variant);
  document = assets::kEnemiesPshs;
  makeBody(assets::sheet::kSpaceship, look.sprite, look.idle);
  kind = kRegular;
  hitSize = look.hitSize;
  score = 120;
  speed = look.speed;
  armed = true;
  attackInterval = 2.5f;
  attackTimer = 1;
  if (random.uniform(kSoundOdds) == 0) GameSound::sharedGameSound()->playEffectSound(look.sound);
  return true;
}

void SpaceShip::attack() {
  attackTwoWay(
      lookOf(variant).attack, kFreeAfter, [this] { free(); }, false);
}

void SpaceShip::free() {
  runState(lookOf(variant).idle);
}

void SpaceShip::die() {
  // Stops what is already running before crash() and runState() begin the fall, so that the stop
  // cannot cut them short.
  stopAllActions();
  state = kDying;
  crash(lookOf(variant).crashGround);
  runState(lookOf(variant).die);
  GameSound::sharedGameSound()->playEffectSound(assets::kDie1Mp3);
}
