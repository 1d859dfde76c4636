/*
 * Creates enemies, coins and health pickups ahead of the hero and puts each in the list that the
 * sweeps walk and in the play layer. The rocket and the transformation pickup are single sprites
 * that are moved and shown again instead. Odds and heights come from draw(), which takes from the
 * engine's shared random source, so the number and order of draws shape a seeded run. A rocket
 * takes two steps: genEnemy shows the sign, whose callback leads to addRocket.
 */
#include "run/RunSpawner.h"

#include "actors/Blood.h"
#include "actors/Coin.h"
#include "actors/Robot.h"
#include "actors/RobotRun1.h"
#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "run/RunLook.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/GentleFlashes.h"

using engine::Act;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kSpawnAhead = 1000;
constexpr float kRocketGuard = 400;
constexpr float kRocketAhead = 1500;

}  // namespace

int RunSpawner::draw(int n) {
  return static_cast<int>(engine::Engine::get().random().uniform(n));
}

float RunSpawner::spawnX(const SurviveScene& scene) {
  return scene.hero->x() + kSpawnAhead;
}

Vec2 RunSpawner::flyerAt(float x, float base, int range) {
  return {x, base + static_cast<float>(draw(range))};
}

bool RunSpawner::genWalker(int k, float x) {
  switch (k) {
    case 3:
    case 6:
      addRobot(RobotRun1::create(), {x, 168});
      return true;
    case 0:
    case 4:
    case 5:
      // Half of these draws bring nothing.
      if (draw(2) == 1) addRobot(Robot::create(), {x, 136});
      // True even when the draw brought nothing, so that the stage doesn't put another enemy in
      // its place.
      return true;
    default:
      return false;
  }
}

void RunSpawner::addRobot(const RefPtr<Enemy>& robot, Vec2 at) {
  robot->setPosition(at);
  robot->go();
  scene_.playLayer->addChild(robot, RunLook::kEnemyZ);
  scene_.enemies.push_back(robot);
}

bool RunSpawner::bossAllowed(const SurviveScene& scene) {
  return !scene.bossPresent && !scene.hero->transformed;
}

void RunSpawner::addBoss(const RefPtr<Enemy>& boss) {
  scene_.playLayer->addChild(boss, RunLook::kShotZ);
  boss->setPosition(flyerAt(spawnX(scene_), 320, 100));
  scene_.enemies.push_back(boss);
  scene_.bossPresent = true;
}

void RunSpawner::genCoin() {
  // Three calls in five go on, and n may still be 0. A row of 4 stands 1000, 1060, 1120 and 1180
  // px ahead, all at one height.
  if (draw(5) > 2) return;
  const int n = draw(5);
  const float y = SurviveScene::kGroundY + 100.0f * static_cast<float>(draw(5));
  for (int i = 0; i < n; ++i) {
    auto coin = Coin::create();
    scene_.playLayer->addChild(coin, RunLook::kEnemyZ);
    coin->setPosition(spawnX(scene_) + 60.0f * static_cast<float>(i), y);
    scene_.coins.push_back(coin);
  }
}

void RunSpawner::genEnemy() {
  if (draw(24) != 0) return;
  engine::Sprite& rocket = *scene_.rocket;
  // One rocket at a time: the last one must be well behind the hero.
  if (rocket.x() > scene_.hero->x() - kRocketGuard) return;
  const float y = 200.0f + static_cast<float>(draw(400));
  auto sign = engine::Sprite::create(assets::kWarnningPng);
  sign->setScale(1.2f);
  sign->setPosition(940, y);
  scene_.addChild(sign, RunLook::kBackgroundZ, RunLook::kRocketSignTag);
  GameSound::sharedGameSound()->playEffectSound(assets::kAlertMp3);
  sign->runAction(
      Act::sequence({GentleFlashes::blink(1.5f, 5),
                     Act::callback([&scene = scene_] { scene.addRocket(); }), Act::removeSelf()}));
  // Placed already now, so that the distance test above blocks a second sign while this one
  // blinks. The hero runs on meanwhile, so addRocket sets x again and keeps only the height.
  rocket.setPosition(scene_.hero->x() + kRocketAhead, y);
  rocket.stopAllActions();
}

void RunSpawner::addRocket() {
  engine::Sprite& rocket = *scene_.rocket;
  rocket.stopAllActions();
  rocket.setVisible(true);
  rocket.setPosition(scene_.hero->x() + kRocketAhead, rocket.y());
  // The flight ends 500 px behind the hero's place at launch (1500 - 2000), which is past the 400
  // px guard, so another rocket can follow.
  rocket.runAction(Act::jumpBy(4, {-2000, 0}, SurviveScene::kRocketHop, 5));
}

void RunSpawner::genBlood() {
  if (draw(3) == 0) return;
  auto blood = Blood::create();
  scene_.playLayer->addChild(blood, RunLook::kEnemyZ);
  blood->setPosition(flyerAt(spawnX(scene_), 320, 200));
  scene_.bloods.push_back(blood);
}

void RunSpawner::genItem() {
  // The draw comes first, so a transformed hero uses up the same random number as any other.
  if (draw(2) == 0 || scene_.hero->transformed) return;
  scene_.transformItem->setVisible(true);
  scene_.transformItem->setPosition(flyerAt(spawnX(scene_), 320, 200));
}
