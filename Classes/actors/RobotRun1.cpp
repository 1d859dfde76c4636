#include "actors/RobotRun1.h"

#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"

namespace {

constexpr engine::Vec2 kJump{-2000, 0};
constexpr float kJumpHeight = 100;
constexpr int kJumps = 10;
constexpr int kShortestJumpSeconds = 5;
constexpr int kJumpSecondsSpread = 3;
// The fall time counts from the run's ground line; the robot lands a little above it.
constexpr float kRunGround = 138;
constexpr float kGround = 168;
constexpr float kFallSpeed = 400;
constexpr float kFallExtraSeconds = 0.1f;
constexpr float kSmokeScale = 0.6f;
constexpr engine::Vec2 kSmokeAt{0, -20};

}  // namespace

engine::RefPtr<RobotRun1> RobotRun1::create() {
  return engine::makeRef<RobotRun1>();
}

bool RobotRun1::init() {
  if (!Enemy::init()) return false;
  document = assets::kEnemiesPshs;
  makeBody(assets::sheet::kRoboJump1, assets::sprite::kRoboJump1, assets::anim::kRoboJump1Idle);
  kind = kRegular;
  hitSize = {60, 120};
  hp = 1;
  score = 80;
  return true;
}

void RobotRun1::go() {
  const int seconds =
      kShortestJumpSeconds + engine::Engine::get().random().uniform(kJumpSecondsSpread);
  runAction(engine::Act::jumpBy(static_cast<float>(seconds), kJump, kJumpHeight, kJumps));
}

// The jump ends where it is, and the robot drops to the ground.
void RobotRun1::die() {
  state = kDying;
  stopAllActions();
  GameSound::sharedGameSound()->playEffectSound(assets::kDie2Mp3);
  runState(assets::anim::kRoboJump1Die);
  addSmoke(kSmokeAt, kSmokeScale);
  runAction(
      engine::Act::moveTo((y() - kRunGround) / kFallSpeed + kFallExtraSeconds, {x(), kGround}));
}
