/*
 * Reuses BulletTower1's set-up, which must run first because it creates the body mirrored here.
 */
#include "actors/BulletTower2.h"

engine::RefPtr<BulletTower2> BulletTower2::create() {
  return engine::makeRef<BulletTower2>();
}

bool BulletTower2::init() {
  if (!BulletTower1::init()) return false;
  setScale(2);
  body->setFlipX(true);
  return true;
}
