/*
 * Fills in the run's stage hooks for stage 2, handing pictures, boss and spawns to the base
 * scene's helpers. Whatever the shared walkers turn down becomes a spaceship, so a spawn call puts
 * one enemy on the field whatever the draw.
 */
#include "run/VidevoScene.h"

#include <array>

#include "actors/SpaceShip.h"
#include "actors/Videvo.h"
#include "menus/LevelScene.h"
#include "scenery/VidevoBackground.h"
#include "services/AssetCatalog.h"
#include "services/Global.h"

using engine::RefPtr;

namespace {

constexpr std::array<SurviveScene::PreloadRow, 6> kVidevoPreload{{
    {assets::sprite::kVidevo1, assets::sheet::kZedeved, assets::kBossPshs},
    {assets::sprite::kFood1, assets::sheet::kItems, assets::kEnemiesPshs},
    {assets::sprite::kStart1, assets::sheet::kObject, assets::kHeroPshs},
    {assets::sprite::kRobot11, assets::sheet::kRoboRun, assets::kEnemiesPshs},
    {assets::sprite::kSpaceshipMini1, assets::sheet::kSpaceship, assets::kEnemiesPshs},
    {assets::sprite::kRoboJump1, assets::sheet::kRoboJump1, assets::kEnemiesPshs},
}};

}  // namespace

RefPtr<engine::Scene> VidevoScene::scene() {
  return sceneWith(create());
}

// Hides the base's create(), so scene() wraps this class and the base's virtual hooks reach the
// overrides here.
engine::RefPtr<VidevoScene> VidevoScene::create() {
  return engine::makeRef<VidevoScene>();
}

void VidevoScene::preLoad() {
  preLoadTable(kVidevoPreload);
}

void VidevoScene::initBackground() {
  addBackground(VidevoBackground::create());
  stageNumber = 2;
}

void VidevoScene::tryAgain() {
  leaveFor(LevelScene::scene());
}

void VidevoScene::genBoss() {
  if (bossAllowed()) addBoss(Videvo::create());
}

void VidevoScene::genRobot() {
  const int k = draw(8);
  const float x = spawnX();
  if (genWalker(k, x)) return;
  // Every other draw brings a spaceship, lower and in a narrower band for a 7.
  const RefPtr<Enemy> ship = SpaceShip::create();
  // The height is drawn after create() has returned; with both calls in one argument list their
  // order would be unspecified. A 7 gives a y from 320 to under 520, the other draws from 300 to
  // under 580.
  addRobot(ship, k == 7 ? flyerAt(x, 320, 200) : flyerAt(x, 300, 280));
}

void VidevoScene::submitScore() {
  Global::GCSUbmitDodaridScore(runScore);
  Global::GCSUbmitTopCoins(coinCount);
}
