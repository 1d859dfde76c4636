#include "actors/RoboBig.h"

#include "services/AssetCatalog.h"
#include "services/GameSound.h"

namespace {

constexpr float kFreeAfter = 0.3f;

}  // namespace

engine::RefPtr<RoboBig> RoboBig::create() {
  return engine::makeRef<RoboBig>();
}

bool RoboBig::init() {
  if (!Enemy::init()) return false;
  document = assets::kEnemiesPshs;
  makeBody(assets::sheet::kRoboBig, assets::sprite::kBig1, assets::anim::kRoboBigIdle);
  kind = kRegular;
  hitSize = {60, 60};
  score = 80;
  attackInterval = 2.5f;
  attackTimer = 1;
  GameSound::sharedGameSound()->playEffectSound(assets::kBegin2Mp3);
  return true;
}

void RoboBig::update(float dt) {
  Enemy::update(dt);
  if (attackDue(dt)) attack();
}

void RoboBig::attack() {
  attackTwoWay(
      assets::anim::kRoboBigAttack, kFreeAfter, [this] { free(); }, true);
}

void RoboBig::free() {
  stopAllActions();
  runState(assets::anim::kRoboBigIdle);
}

void RoboBig::die() {
  burst();
}
