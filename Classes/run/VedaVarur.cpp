/*
 * Fills in the run's stage hooks for stage 3: the base scene supplies the shared rules and
 * helpers, and the hooks here choose what is loaded, shown, spawned and reported. A spawn is
 * offered to the shared walkers first and falls back to a flyer, and a boss is built only once the
 * shared boss rule allows it.
 */
#include "run/VedaVarur.h"

#include <array>

#include "actors/Satthu.h"
#include "actors/SpaceShip.h"
#include "actors/Vedu.h"
#include "menus/LevelScene.h"
#include "scenery/DuveDuriduzeda.h"
#include "services/AssetCatalog.h"
#include "services/Global.h"

using engine::RefPtr;

namespace {

// The 9 has to match the rows: one row more does not compile, while a larger number would add rows
// of null pointers.
constexpr std::array<SurviveScene::PreloadRow, 9> kVeduPreload{{
    {assets::sprite::kCell1, assets::sheet::kCell, assets::kBossPshs},
    {assets::sprite::kFood1, assets::sheet::kItems, assets::kEnemiesPshs},
    {assets::sprite::kStart1, assets::sheet::kObject, assets::kHeroPshs},
    {assets::sprite::kSpaceshipMini1, assets::sheet::kSpaceship, assets::kEnemiesPshs},
    {assets::sprite::kBig1, assets::sheet::kRoboBig, assets::kEnemiesPshs},
    {assets::sprite::kRobot11, assets::sheet::kRoboRun, assets::kEnemiesPshs},
    {assets::sprite::kPic1, assets::sheet::kRoboPic, assets::kEnemiesPshs},
    {assets::sprite::kRoboJump1, assets::sheet::kRoboJump1, assets::kEnemiesPshs},
    {assets::sprite::kFire1, assets::sheet::kFire, assets::kEnemiesPshs},
}};

}  // namespace

RefPtr<engine::Scene> VedaVarur::scene() {
  return sceneWith(create());
}

engine::RefPtr<VedaVarur> VedaVarur::create() {
  return engine::makeRef<VedaVarur>();
}

void VedaVarur::preLoad() {
  preLoadTable(kVeduPreload);
}

void VedaVarur::initBackground() {
  addBackground(DuveDuriduzeda::create());
  stageNumber = 3;
}

void VedaVarur::tryAgain() {
  leaveFor(LevelScene::scene());
}

void VedaVarur::genBoss() {
  if (bossAllowed()) addBoss(Vedu::create());
}

void VedaVarur::genRobot() {
  const int k = draw(8);
  const float x = spawnX();
  // Of the draws 0 to 7, a 1, 2 or 7 is never a walker; a 0, 4 or 5 that genWalker turns down also
  // goes on to the flyers, as a SpaceShip.
  if (genWalker(k, x)) return;
  // Created first, then placed: the position's draws come after the object's own.
  const RefPtr<Enemy> flyer =
      k == 1 ? RefPtr<Enemy>(Satthu::create()) : RefPtr<Enemy>(SpaceShip::create());
  addRobot(flyer, k == 7 ? flyerAt(x, 320, 200) : flyerAt(x, 300, 280));
}

void VedaVarur::submitScore() {
  Global::GCSUbmitCellScore(runScore);
  Global::GCSUbmitTopCoins(coinCount);
}
