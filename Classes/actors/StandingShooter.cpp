/*
 * Runs the shared life of the standing robots: a timer in update() leads to attack(), whose
 * callback free() restores the idle animation.
 */
#include "actors/StandingShooter.h"

#include "services/AssetCatalog.h"
#include "services/GameSound.h"

namespace {

constexpr float kFreeAfter = 0.3f;

}  // namespace

bool StandingShooter::init() {
  if (!Enemy::init()) return false;
  document = assets::kEnemiesPshs;
  makeBody(look_.sheet, look_.sprite, look_.idle);
  kind = kRegular;
  hitSize = {60, 60};
  score = 80;
  attackInterval = 2.5f;
  attackTimer = 1;
  GameSound::sharedGameSound()->playEffectSound(assets::kBegin2Mp3);
  return true;
}

void StandingShooter::update(float dt) {
  Enemy::update(dt);
  if (attackDue(dt)) attack();
}

void StandingShooter::attack() {
  attackTwoWay(
      look_.attack, kFreeAfter, [this] { free(); }, true);
}

// Ends everything running on the robot, so an action meant to outlast a shot would be cut here
// too.
void StandingShooter::free() {
  stopAllActions();
  runState(look_.idle);
}

void StandingShooter::die() {
  burst();
}
