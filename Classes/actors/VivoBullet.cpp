/*
 * Sets up an enemy shot that does 1 damage and moves by its velocity alone; the firer must set
 * position and velocity after create().
 */
#include "actors/VivoBullet.h"

#include "services/AssetCatalog.h"

engine::RefPtr<VivoBullet> VivoBullet::create() {
  return engine::makeRef<VivoBullet>();
}

bool VivoBullet::init() {
  if (!Bullet::init()) return false;
  document = assets::kEnemiesPshs;
  makeBody(assets::sheet::kItems, assets::sprite::kVivoBullet1, assets::anim::kSkill2);
  side = kEnemySide;
  state = kFlying;
  hitSize = {68, 68};
  damage = 1;
  return true;
}

void VivoBullet::update(float dt) {
  flyByVelocity(dt);
}
