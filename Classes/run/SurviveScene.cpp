/*
 * Holds the state of one run and hands the engine's callbacks to small helpers that work on it.
 * init builds the scene through RunSetup in the waiting state, a first touch or key starts the
 * run, and update passes each frame to RunProgress, which calls back into this class for spawning,
 * sweeps and camera. The helpers are made afresh for each call and keep only a reference to the
 * scene, so a value of theirs that must last between frames has to be a member here.
 */
#include "run/SurviveScene.h"

#include <array>

#include "actors/BulletFire.h"
#include "actors/EnemyBlock.h"
#include "actors/RoboBig.h"
#include "actors/RobotBay1.h"
#include "actors/Vivo.h"
#include "engine/core/Engine.h"
#include "engine/core/SpriteDocumentCache.h"
#include "menus/HomeScene.h"
#include "menus/ShopHelper.h"
#include "overlays/PauseMenu.h"
#include "run/FieldEffects.h"
#include "run/HitOutcomes.h"
#include "run/ResultPanel.h"
#include "run/RunEnding.h"
#include "run/RunHud.h"
#include "run/RunLook.h"
#include "run/RunProgress.h"
#include "run/RunSetup.h"
#include "run/RunSpawner.h"
#include "run/RunSweeps.h"
#include "run/RunWaves.h"
#include "run/StageScenes.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/Global.h"
#include "services/HostActivity.h"
#include "services/SaveKeys.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr int kSkillCharges = 5;
constexpr float kFade = 0.5f;

// Each row reads sprite, sheet, document, the reverse of createSprite's arguments. One sprite is
// enough to load a whole sheet.
constexpr std::array<SurviveScene::PreloadRow, 8> kVivoPreload{{
    {assets::sprite::kVivo1, assets::sheet::kVorozu, assets::kBossPshs},
    {assets::sprite::kFood1, assets::sheet::kItems, assets::kEnemiesPshs},
    {assets::sprite::kStart1, assets::sheet::kObject, assets::kHeroPshs},
    {assets::sprite::kRobot11, assets::sheet::kRoboRun, assets::kEnemiesPshs},
    {assets::sprite::kPhithuyen1, assets::sheet::kPhithuyen, assets::kEnemiesPshs},
    {assets::sprite::kBig1, assets::sheet::kRoboBig, assets::kEnemiesPshs},
    {assets::sprite::kRoboJump1, assets::sheet::kRoboJump1, assets::kEnemiesPshs},
    {assets::sprite::kFire1, assets::sheet::kFire, assets::kEnemiesPshs},
}};

GameSound& sound() {
  return *GameSound::sharedGameSound();
}

}  // namespace

RefPtr<engine::Scene> SurviveScene::scene() {
  return sceneWith(create());
}

RefPtr<engine::Scene> SurviveScene::sceneWith(const RefPtr<SurviveScene>& layer) {
  auto scene = engine::Scene::create();
  if (layer) scene->addChild(layer);
  return scene;
}

RefPtr<SurviveScene> SurviveScene::create() {
  return engine::makeRef<SurviveScene>();
}

bool SurviveScene::init() {
  if (!Layer::init()) return false;
  // Before the set-up's first draw, so that a recording of the run starts from its seed.
  Global::runOpening();
  RunSetup(*this).build();
  return true;
}

// --- the stage hooks and set-up -----------------------------------------------------------

void SurviveScene::preLoad() {
  preLoadTable(kVivoPreload);
}

void SurviveScene::preLoadTable(std::span<const PreloadRow> rows) {
  // Creating a sprite loads its sheet into the texture cache before the run begins.
  engine::SpriteDocumentCache& documents = engine::Engine::get().documents();
  for (const PreloadRow& row : rows) documents.createSprite(row.document, row.sheet, row.sprite);
}

void SurviveScene::initBackground() {
  addBackground(SurviceBackground::create());
}

void SurviveScene::addBackground(const RefPtr<SurviceBackground>& stageBackground) {
  background = stageBackground;
  background->setPosition(0, 0);
  // A child of the scene, not of the play layer, so updateCamera doesn't shift it; step() scrolls
  // it through updatePos.
  addChild(background, RunLook::kBackgroundZ);
}

void SurviveScene::initHero() {
  RunSetup(*this).addHero();
}

void SurviveScene::initData() {
  distanceTimer = 0;
  // Starting at 1 makes the first milestone 2000; from 0 the marker would announce a score of 0 at
  // the first point.
  milestoneIndex = 1;
  lives = ShopHelper::shareShopHelper()->getHeroLifeLevel();
  skillCharges = kSkillCharges;
  level = 1;
  kills = 0;
  spawnDistance = 0;
  distance = 0;
  runScore = 0;
  bossPresent = false;
  // Carries on from the saved total, unlike the kill count above, which starts at 0.
  bossKills = SaveKeys::read(SaveKeys::kKillBoss);
}

void SurviveScene::genRobot() {
  // Both draws happen for every k, though only the block uses r. Walkers take 0, 3, 4, 5 and 6,
  // which leaves 1 for the block, 2 for the big robot and 7 for the saucer.
  const int k = draw(8);
  const int r = draw(3);
  const float x = spawnX();
  if (genWalker(k, x)) return;
  // Created first, then placed: the position's draws come after the object's own.
  if (k == 1) {
    const RefPtr<Enemy> block = EnemyBlock::create();
    const int a = draw(3);
    // With a = 2 and r = 1 the block stands 200 px past x at a height of 380; the possible heights
    // are 180, 380 and 580.
    addRobot(block, {x + 100.0f * static_cast<float>(a), 180.0f + 200.0f * static_cast<float>(r)});
  } else if (k == 2) {
    const RefPtr<Enemy> big = RoboBig::create();
    addRobot(big, flyerAt(x, 300, 280));
  } else {
    const RefPtr<Enemy> saucer = RobotBay1::create();
    addRobot(saucer, flyerAt(x, 320, 200));
  }
}

void SurviveScene::genBoss() {
  // While the run is on, setKill asks for a boss at each multiple of 5 * level + 30 kills; a
  // refused one isn't kept for later.
  if (bossAllowed()) addBoss(Vivo::create());
}

void SurviveScene::tryAgain() {
  leaveFor(StageScenes::forStage(1));
}

void SurviveScene::submitScore() {
  Global::GCSUbmitZuzeduScore(runScore);
  Global::GCSUbmitTopCoins(coinCount);
}

// --- input and the player's moves ---------------------------------------------------------

bool SurviveScene::touchBegan(const engine::Touch&) {
  // Only the waiting state may start: a second start would reset startX and with it the measured
  // distance.
  if (playState == kWaiting) RunProgress(*this).start();
  return true;
}

bool SurviveScene::keyPressed(engine::Key) {
  if (playState != kWaiting) return false;
  RunProgress(*this).start();
  return true;
}

void SurviveScene::onBackKey() {
  home();
}

void SurviveScene::onFocusLost() {
  if (playState == kRunning) selectMenu();
}

void SurviveScene::onEnter() {
  Layer::onEnter();
  // Back from the pause menu.
  if (playState == kRunning) HostActivity::keepScreenOn(true);
  // The run began at the first entry.
  if (entered_) return;
  entered_ = true;
  Global::runEntered(stageNumber);
}

void SurviveScene::onExit() {
  // Paused, or gone.
  HostActivity::keepScreenOn(false);
  Layer::onExit();
}

void SurviveScene::update(float dt) {
  RunProgress(*this).step(dt);
}

void SurviveScene::updateCamera(float) {
  // The layer moves against the hero: with him at x = 5000 it sits at kHeroScreenX - 5000, so he
  // stays at kHeroScreenX on the screen.
  playLayer->setPosition(kHeroScreenX - hero->x(), 0);
}

void SurviveScene::updateScore(int points) {
  runScore += points;
  RunHud::showNumber(*scoreLabel, runScore);
}

void SurviveScene::heroAttack() {
  // step() adds dt to shotTimer before it tries a held attack, and the interval must be exceeded,
  // not just met. The reset to 0 below spaces the shots, however often this is called.
  if (hero->transformed || playState != kRunning || shotTimer <= kShotInterval) return;
  shotTimer = 0;
  hero->attack();
  auto shot = BulletFire::create();
  shot->setPosition(hero->x() + 2, hero->y() + 2);
  addBullet(shot);
  sound().playEffectSound(assets::kFireMp3);
}

void SurviveScene::heroJump() {
  hero->down();
}

void SurviveScene::onSkillGay() {
  if (hero->staffActive) return;
  hero->skillGayUse();
  sound().playEffectSound(assets::kLaserMp3);
  // The first four uses leave the button enabled; the fifth brings the count to 0 and disables it.
  skillCharges -= 1;
  RunHud::showNumber(*skillLabel, skillCharges);
  // Stays visible and shows its disabled picture.
  if (skillCharges <= 0) skillButton->setEnabled(false);
}

void SurviveScene::addBullet(const RefPtr<Bullet>& bullet) {
  // Both are needed: the list puts the shot into the sweeps, the layer puts it on the field, and
  // removeBullet undoes the two together.
  bullets.push_back(bullet);
  playLayer->addChild(bullet, RunLook::kShotZ);
}

// --- leaving the run ----------------------------------------------------------------------

void SurviveScene::selectMenu() {
  sound().playEffectSound(assets::kButtonMp3);
  // Pushed, not replaced: the run stays underneath and goes on when the menu closes, while
  // leaveFor gives it up.
  engine::Engine::get().pushScene(PauseMenu::sceneWithLevel(stageNumber));
}

void SurviveScene::home() {
  leaveFor(HomeScene::scene());
}

void SurviveScene::leaveFor(const RefPtr<engine::Scene>& next) {
  sound().playEffectSound(assets::kButtonMp3);
  engine::Engine::get().replaceScene(next, kFade);
}

// --- spawning and waves -------------------------------------------------------------------

int SurviveScene::draw(int n) {
  return RunSpawner::draw(n);
}

float SurviveScene::spawnX() const {
  return RunSpawner::spawnX(*this);
}

Vec2 SurviveScene::flyerAt(float x, float base, int range) {
  return RunSpawner::flyerAt(x, base, range);
}

bool SurviveScene::genWalker(int k, float x) {
  return RunSpawner(*this).genWalker(k, x);
}

void SurviveScene::addRobot(const RefPtr<Enemy>& robot, Vec2 at) {
  RunSpawner(*this).addRobot(robot, at);
}

bool SurviveScene::bossAllowed() const {
  return RunSpawner::bossAllowed(*this);
}

void SurviveScene::addBoss(const RefPtr<Enemy>& boss) {
  RunSpawner(*this).addBoss(boss);
}

void SurviveScene::genCoin() {
  RunSpawner(*this).genCoin();
}

void SurviveScene::genEnemy() {
  RunSpawner(*this).genEnemy();
}

// Reached from the warning sign's callback, once its 1.5 seconds of blinking are over.
void SurviveScene::addRocket() {
  RunSpawner(*this).addRocket();
}

void SurviveScene::genBlood() {
  RunSpawner(*this).genBlood();
}

void SurviveScene::genItem() {
  RunSpawner(*this).genItem();
}

void SurviveScene::setKill(int count) {
  RunWaves(*this).setKill(count);
}

void SurviveScene::setLevel(int value) {
  RunWaves(*this).setLevel(value);
}

// --- the sweeps and what their hits do ----------------------------------------------------

void SurviveScene::updateBullet(float) {
  RunSweeps(*this).updateBullet();
}

void SurviveScene::updateEnemies(float) {
  RunSweeps(*this).updateEnemies();
}

void SurviveScene::updateCoins(float) {
  RunSweeps(*this).updateCoins();
}

void SurviveScene::updateBlood(float) {
  RunSweeps(*this).updateBlood();
}

void SurviveScene::updateItem(float) {
  RunSweeps(*this).updateItem();
}

void SurviveScene::updateRocket() {
  RunSweeps(*this).updateRocket();
}

// Called by the 12-second timer that updateItem starts when the hero transforms.
void SurviveScene::free() {
  HitOutcomes(*this).free();
}

// Shots, enemy contact and the rocket all end up here with their damage.
void SurviveScene::heroOnDamage(float damage) {
  HitOutcomes(*this).heroOnDamage(damage);
}

void SurviveScene::setLife(int value) {
  HitOutcomes(*this).setLife(value);
}

// Reached for kills by touch as well as by shot. updateEnemies itself drops an enemy from the list
// only once it is more than 1000 px behind the hero.
void SurviveScene::enemyDie(Enemy& enemy) {
  HitOutcomes(*this).enemyDie(enemy);
}

void SurviveScene::addCoinEffect(Vec2 point) {
  FieldEffects(*this).addCoinEffect(point);
}

// --- the end of the run -------------------------------------------------------------------

void SurviveScene::gameOver() {
  RunEnding(*this).gameOver();
}

void SurviveScene::showGameOver() {
  ResultPanel(*this).show();
}
