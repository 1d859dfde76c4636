#include "actors/Satthu.h"

#include "services/AssetCatalog.h"
#include "services/GameSound.h"

namespace {

constexpr float kFreeAfter = 0.3f;

}  // namespace

engine::RefPtr<Satthu> Satthu::create() {
  return engine::makeRef<Satthu>();
}

bool Satthu::init() {
  if (!Enemy::init()) return false;
  document = assets::kEnemiesPshs;
  makeBody(assets::sheet::kRoboPic, assets::sprite::kPic1, assets::anim::kRoboPicIdle);
  kind = kRegular;
  hitSize = {60, 60};
  score = 80;
  attackInterval = 2.5f;
  attackTimer = 1;
  GameSound::sharedGameSound()->playEffectSound(assets::kBegin2Mp3);
  return true;
}

void Satthu::update(float dt) {
  Enemy::update(dt);
  if (attackDue(dt)) attack();
}

void Satthu::attack() {
  attackTwoWay(
      assets::anim::kRoboPicAttack, kFreeAfter, [this] { free(); }, true);
}

void Satthu::free() {
  stopAllActions();
  runState(assets::anim::kRoboPicIdle);
}

void Satthu::die() {
  burst();
}
