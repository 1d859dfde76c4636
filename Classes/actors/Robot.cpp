#include "actors/Robot.h"

#include "actors/BulletTower1.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"

namespace {

// The hero must be at least this far behind for a shot.
constexpr float kRange = 40;
constexpr float kShotScale = 1.2f;

}  // namespace

engine::RefPtr<Robot> Robot::create() {
  return engine::makeRef<Robot>();
}

bool Robot::init() {
  if (!Enemy::init()) return false;
  document = assets::kEnemiesPshs;
  makeBody(assets::sheet::kRoboRun, assets::sprite::kRobot11, assets::anim::kRoboRun1Run);
  kind = kRegular;
  hitSize = {60, 60};
  hp = 1;
  score = 60;
  speed = -60;
  attackInterval = 2;
  attackTimer = 1;
  engine::Engine::get().log().debug("ok girl;");
  return true;
}

void Robot::update(float dt) {
  Enemy::update(dt);
  if (state != kActive) return;
  setPosition(x() + static_cast<float>(speed) * dt, y());
  if (attackDue(dt)) attack();
}

void Robot::go() {
  runState(assets::anim::kRoboRun1Run);
}

void Robot::attack() {
  auto* run = runScene();
  if (!run || run->hero->x() + kRange > x()) return;
  auto shot = BulletTower1::create();
  if (!shot) return;
  run->addBullet(shot);
  shot->setScale(kShotScale);
  shot->launchLeftward(muzzle(), run->hero->position());
}

// Keeps its actions, so the hurt flash still ends half a second later.
void Robot::die() {
  state = kDying;
  runState(assets::anim::kRoboRun1Die);
  speed = 0;
}
