#include "actors/BulletTower1.h"

#include <cmath>

#include "services/AssetCatalog.h"

namespace {

constexpr float kLeftwardSpeed = -300;
constexpr float kLeftwardAimAhead = 220;
constexpr float kTwoWaySpeed = 400;
constexpr float kTwoWayAimAhead = 240;

// The vertical speed that covers `rise` while the shot covers `run` at `vx`. A shot that
// starts on its aim line has no finite answer; it then flies level.
float verticalSpeed(float vx, float rise, float run) {
  return run == 0 ? 0 : vx * rise / run;
}

}  // namespace

engine::RefPtr<BulletTower1> BulletTower1::create() {
  return engine::makeRef<BulletTower1>();
}

bool BulletTower1::init() {
  if (!Bullet::init()) return false;
  document = assets::kEnemiesPshs;
  makeBody(assets::sheet::kItems, assets::sprite::kBullet31, assets::anim::kSkill3);
  side = kEnemySide;
  hitSize = {30, 30};
  damage = 1;
  return true;
}

void BulletTower1::update(float dt) {
  flyByVelocity(dt);
}

void BulletTower1::die() {
  Bullet::die();
  body->setVisible(false);
}

void BulletTower1::launchLeftward(engine::Vec2 from, engine::Vec2 hero) {
  setPosition(from);
  velocity.x = kLeftwardSpeed;
  velocity.y = verticalSpeed(velocity.x, hero.y - from.y, hero.x + kLeftwardAimAhead - from.x);
}

void BulletTower1::launchTwoWay(engine::Vec2 from, engine::Vec2 hero) {
  setPosition(from);
  const float line = hero.x + kTwoWayAimAhead;
  velocity.x = kTwoWaySpeed;
  velocity.y = verticalSpeed(kTwoWaySpeed, hero.y - from.y, std::fabs(line - from.x));
  if (from.x > line) velocity.x = -kTwoWaySpeed;
}
