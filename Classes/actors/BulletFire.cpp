/*
 * Sets up the hero's shot and flies it by `speed` along x alone; `velocity` plays no part here.
 */
#include "actors/BulletFire.h"

#include "services/AssetCatalog.h"

engine::RefPtr<BulletFire> BulletFire::create() {
  return engine::makeRef<BulletFire>();
}

bool BulletFire::init() {
  if (!Bullet::init()) return false;
  document = assets::kHeroPshs;
  makeBody(assets::sheet::kObject, assets::sprite::kTavoBullet1, assets::anim::kHeroSkill);
  body->setScale(2);
  side = kHeroSide;
  hitSize = {40, 40};
  damage = 1;
  speed = 1200;
  return true;
}

void BulletFire::update(float dt) {
  if (retireIfSpent()) return;
  // A step of 1/60 s at 1200 px/s moves the shot 20 px.
  if (state == kFlying) setPosition(x() + static_cast<float>(speed) * dt, y());
}
