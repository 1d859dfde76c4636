/*
 * Sets up a standing hazard that die() disarms and update() arms again, using the inherited
 * attackTimer as the re-arm clock.
 */
#include "actors/EnemyBlock.h"

#include "services/AssetCatalog.h"

namespace {

constexpr float kRearmSeconds = 0.1f;

}  // namespace

engine::RefPtr<EnemyBlock> EnemyBlock::create() {
  return engine::makeRef<EnemyBlock>();
}

bool EnemyBlock::init() {
  if (!Enemy::init()) return false;
  document = assets::kEnemiesPshs;
  makeBody(assets::sheet::kFire, assets::sprite::kFire1, assets::anim::kFire);
  body->setScale(1.5f);
  kind = kBlock;
  side = kEnemySide;
  state = kActive;
  speed = 0;
  hitSize = {100, 100};
  contactDamage = 3;
  // Already below zero, so the first step keeps the block active.
  attackTimer = -1;
  return true;
}

// The re-arm timer: active again on the first step after it runs out.
void EnemyBlock::update(float dt) {
  Enemy::update(dt);
  attackTimer -= dt;
  if (attackTimer < 0) state = kActive;
}

void EnemyBlock::die() {
  state = kDying;
  // With steps of 0.04 s the timer reads 0.06, 0.02, then -0.02, so the third step re-arms the
  // block.
  attackTimer = kRearmSeconds;
}
