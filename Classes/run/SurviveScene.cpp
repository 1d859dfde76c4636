#include "run/SurviveScene.h"

#include <array>
#include <string>

#include "actors/BulletFire.h"
#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/ParticleEmitter.h"
#include "engine/core/Random.h"
#include "engine/core/SpriteDocumentCache.h"
#include "menus/ShopHelper.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/Global.h"
#include "services/SaveKeys.h"

using engine::Act;
using engine::BitmapLabel;
using engine::ImageMenuItem;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Scene z orders.
constexpr int kBackgroundZ = 0;
constexpr int kWaveLabelZ = 4;
constexpr int kFlashZ = 7;
constexpr int kPlayLayerZ = 99;
constexpr int kHudZ = 999;
// Play layer z orders.
constexpr int kMarkerZ = 2;
constexpr int kShotZ = 4;
constexpr int kHeroZ = 5;
// Hud layer z orders.
constexpr int kStatusZ = 4;
constexpr int kMenuZ = 999;

constexpr int kListRoom = 20;
constexpr int kSkillCharges = 5;
constexpr float kRunSpeed = 300;
constexpr float kSpawnEvery = 360;
constexpr float kShotInterval = 0.3f;
// Shots further than this ahead of or behind the hero are off the screen.
constexpr float kShotAhead = 800;
constexpr float kShotBehind = 200;
constexpr float kDistanceInterval = 0.1f;
constexpr int kMilestone = 2000;
constexpr float kMarkerAhead = 1000;
constexpr float kBestBannerFloor = 100;
constexpr engine::Size kJumpTouchArea{300, 300};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kYellow{255, 255, 0};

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

engine::SpriteDocumentCache& documents() {
  return engine::Engine::get().documents();
}

void showNumber(BitmapLabel& label, int value) {
  label.setText(std::to_string(value));
}

void showButton(engine::MenuItem& item, bool enabled) {
  item.setVisible(true);
  item.setEnabled(enabled);
}

void hideButton(engine::MenuItem& item) {
  item.setVisible(false);
  item.setEnabled(false);
}

}  // namespace

RefPtr<engine::Scene> SurviveScene::scene() {
  auto scene = engine::Scene::create();
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

RefPtr<SurviveScene> SurviveScene::create() {
  return engine::makeRef<SurviveScene>();
}

bool SurviveScene::init() {
  if (!Layer::init()) return false;
  preLoad();
  setTouchEnabled(true);
  setTouchPriority(0);
  setSwallowsTouches(true);
  setBackKeyEnabled(true);
  enemies.reserve(kListRoom);
  bullets.reserve(kListRoom);
  bloods.reserve(kListRoom);
  coins.reserve(kListRoom);
  bestScore = SaveKeys::read(SaveKeys::kBestScore);
  lastScore = static_cast<int>(SaveKeys::read(SaveKeys::kLastScore));
  playState = kWaiting;
  stageNumber = 1;
  playLayer = engine::Layer::create();
  playLayer->setPosition(0, 0);
  addChild(playLayer, kPlayLayerZ);
  initBackground();
  initHero();
  initData();
  initMarkerLine();
  initButtons();
  initWaveLabel();
  initStatusLine();
  scheduleUpdate();
  initFlashes();
  initItems();
  sound().playMusicBackground(assets::kPlayMp3);
  return true;
}

void SurviveScene::preLoad() {
  preLoadTable(kVivoPreload);
}

void SurviveScene::preLoadTable(std::span<const PreloadRow> rows) {
  // Creating a sprite loads its sheet into the texture cache before the run begins.
  for (const PreloadRow& row : rows) documents().createSprite(row.document, row.sheet, row.sprite);
}

void SurviveScene::initBackground() {
  background = SurviceBackground::create();
  background->setPosition(0, 0);
  addChild(background, kBackgroundZ);
}

void SurviveScene::initHero() {
  hero = Korvath::create();
  hero->setPosition(kHeroScreenX, kGroundY);
  playLayer->addChild(hero, kHeroZ);
  runSpeed = kRunSpeed;
  hero->speed = runSpeed;
}

void SurviveScene::initData() {
  distanceTimer = 0;
  milestoneIndex = 1;
  lives = ShopHelper::shareShopHelper()->getHeroLifeLevel();
  skillCharges = kSkillCharges;
  level = 1;
  kills = 0;
  spawnDistance = 0;
  distance = 0;
  runScore = 0;
  bossPresent = false;
  bossKills = SaveKeys::read(SaveKeys::kKillBoss);
}

void SurviveScene::initMarkerLine() {
  markerLine = Sprite::create(assets::kVachPng);
  markerLine->setPosition(-1000, 360);
  playLayer->addChild(markerLine, kMarkerZ);
  markerLabel = BitmapLabel::create("BEST SCORE", assets::kHobo32Fnt);
  markerLabel->setRotation(-90);
  markerLabel->setPosition(0, 260);
  markerLine->addChild(markerLabel);
}

void SurviveScene::initButtons() {
  hudLayer = engine::Layer::create();
  hudLayer->setPosition(0, 0);
  addChild(hudLayer, kHudZ);
  buttonMenu = engine::Menu::create();
  buttonMenu->setPosition(0, 0);
  hudLayer->addChild(buttonMenu, kMenuZ);
  jumpMenu = engine::Menu::create();
  jumpMenu->setPosition(0, 0);
  hudLayer->addChild(jumpMenu, kMenuZ);

  pauseButton = ImageMenuItem::create(assets::kImgIconPausePng, assets::kImgIconPauseSelPng,
                                      [this](engine::MenuItem*) { selectMenu(); });
  pauseButton->setPosition(920, 606);
  pauseButton->bindKey(engine::Key::P);
  buttonMenu->addItem(pauseButton);

  attackButton = ImageMenuItem::create(assets::kButtonAttackPng, assets::kButtonAttackSelPng,
                                       [this](engine::MenuItem*) { heroAttack(); });
  attackButton->setPosition(870, 65);
  attackButton->bindKey(engine::Key::J);
  attackButton->bindKey(engine::Key::Enter);
  hideButton(*attackButton);
  buttonMenu->addItem(attackButton);

  // Its own menu, so that one thumb can hold it while the other taps attack.
  jumpButton = ImageMenuItem::create(assets::kButtonJumpPng, assets::kButtonJumpSelPng,
                                     [this](engine::MenuItem*) { heroJump(); });
  jumpButton->setPosition(160, 160);
  jumpButton->setTouchAreaSize(kJumpTouchArea);
  jumpButton->bindKey(engine::Key::Space);
  hideButton(*jumpButton);
  jumpMenu->addItem(jumpButton);

  skillButton = ImageMenuItem::create(assets::kButtonSkillgayPng, assets::kButtonSkillgaySelPng,
                                      assets::kButtonSkillgayDisPng,
                                      [this](engine::MenuItem*) { onSkillGay(); });
  skillButton->setPosition(990, 160);
  skillButton->bindKey(engine::Key::K);
  hideButton(*skillButton);
  buttonMenu->addItem(skillButton);
  skillLabel = BitmapLabel::create(std::to_string(skillCharges), assets::kHobo32Fnt);
  skillLabel->setPosition(36, 34);
  skillButton->addChild(skillLabel);
}

void SurviveScene::initWaveLabel() {
  waveLabel = BitmapLabel::create("Tap to Start !!!", assets::kHobo32Fnt);
  waveLabel->setPosition(480, 360);
  waveLabel->setColor(kRed);
  waveLabel->setScale(1.2f);
  addChild(waveLabel, kWaveLabelZ);
  waveLabel->runAction(Act::blink(3, 3));
}

void SurviveScene::initStatusLine() {
  const auto icon = [this](const char* file, Vec2 at) {
    auto picture = Sprite::create(file);
    picture->setPosition(at);
    hudLayer->addChild(picture, kStatusZ);
  };
  // Anchored at the middle of the left edge, so the numbers grow to the right.
  const auto number = [this](int value, const char* font, Vec2 at) {
    auto label = BitmapLabel::create(std::to_string(value), font);
    label->setAnchor({0, 0.5f});
    label->setPosition(at);
    hudLayer->addChild(label, kStatusZ);
    return label;
  };
  icon(assets::kLifeIconPng, {40, 596});
  livesLabel = number(lives, assets::kHobo64Fnt, {90, 596});
  livesLabel->setScale(0.8f);
  icon(assets::kIconFlagPng, {260, 596});
  levelLabel = number(level, assets::kHobo32Fnt, {290, 596});
  icon(assets::kIconScorePng, {420, 592});
  runScore = 0;
  scoreLabel = number(runScore, assets::kHobo32Fnt, {444, 596});
  icon(assets::kIconCoinPng, {680, 596});
  coinCount = ShopHelper::shareShopHelper()->getHeroCoins();
  coinLabel = number(coinCount, assets::kHobo32Fnt, {710, 596});
}

void SurviveScene::initFlashes() {
  auto& random = engine::Engine::get().random();
  damageFlash = Sprite::create(assets::kBrockenPng);
  damageFlash->setPosition(480, 320);
  damageFlash->setOpacity(0);
  damageFlash->setFlipX(random.uniform(2) == 1);
  damageFlash->setFlipY(random.uniform(2) == 1);
  addChild(damageFlash, kFlashZ);
  bestBanner = Sprite::create(assets::kHighscorePng);
  bestBanner->setPosition(480, 400);
  bestBanner->setOpacity(0);
  addChild(bestBanner, kFlashZ);
  bestShown = false;
}

void SurviveScene::initItems() {
  transformItem = documents().createSprite(assets::kEnemiesPshs, assets::sheet::kItems,
                                           assets::sprite::kXayda1);
  documents().playAnimation(transformItem.get(), assets::kEnemiesPshs, assets::anim::kItemXayda);
  transformItem->setVisible(false);
  playLayer->addChild(transformItem, kShotZ);

  rocket = documents().createSprite(assets::kEnemiesPshs, assets::sheet::kItems,
                                    assets::sprite::kSkill11);
  documents().playAnimation(rocket.get(), assets::kEnemiesPshs, assets::anim::kSkill1);
  rocket->setScale(0.8f);
  rocket->setVisible(false);
  playLayer->addChild(rocket, kShotZ);
  auto exhaust = engine::ParticleEmitter::create(assets::kRocketDuoiPlist);
  exhaust->setPosition(100, 80);
  exhaust->setParticlesInWorld(true);
  rocket->addChild(exhaust, -1);
}

bool SurviveScene::touchBegan(const engine::Touch&) {
  if (playState == kWaiting) startRun();
  return true;
}

void SurviveScene::startRun() {
  playState = kRunning;
  hero->setState(assets::anim::kHeroRun);
  startX = hero->x();
  previousHeroX = startX;
  waveLabel->setText("WAVE " + std::to_string(level));
  waveLabel->setColor(kYellow);
  waveLabel->setPosition(480, 320);
  waveLabel->setScale(2);
  waveLabel->stopAllActions();
  waveLabel->runAction(Act::spawn({Act::moveBy(0.5f, {0, 50}), Act::fadeOut(2)}));
  sound().playEffectSound(assets::kStartMp3);
  showButton(*attackButton, true);
  showButton(*jumpButton, true);
  showButton(*skillButton, true);
}

void SurviveScene::onBackKey() {
  home();
}

void SurviveScene::update(float dt) {
  spawnDistance += hero->x() - previousHeroX;
  if (spawnDistance > kSpawnEvery) {
    spawnDistance = 0;
    genRobot();
    genCoin();
    genEnemy();
    updateScore(1);
  }
  previousHeroX = hero->x();
  if (playState != kRunning) return;

  const bool held = jumpButton->isHeld();
  if (held && hero->motionState != Korvath::kRising)
    hero->jump();
  else if (!held && hero->motionState == Korvath::kRising)
    hero->down();
  shotTimer += dt;
  background->update(dt);
  hero->update(dt);
  background->updatePos(previousHeroX - hero->x());
  updateCamera(dt);

  distanceTimer += dt;
  if (distanceTimer > kDistanceInterval) {
    distanceTimer = 0;
    distance = (hero->x() - startX) / 10;
    // Dusk comes over the last tenth of every 10000 px.
    if (static_cast<int>(distance) % 1000 > 900) background->changeBG();
  }

  updateBullet(dt);
  updateEnemies(dt);
  updateCoins(dt);
  updateBlood(dt);
  updateItem(dt);
  checkMilestone();
  checkBestScore();
  updateRocket();
}

void SurviveScene::checkMilestone() {
  const int milestone = kMilestone * milestoneIndex;
  if (runScore <= milestone) return;
  markerLabel->setText("SCORE: " + std::to_string(milestone));
  moveMarkerAhead();
  ++milestoneIndex;
}

void SurviveScene::checkBestScore() {
  if (!(bestScore < static_cast<float>(runScore)) || bestShown || !(bestScore > kBestBannerFloor))
    return;
  bestShown = true;
  bestBanner->runAction(Act::sequence({Act::fadeIn(0.5f), Act::delay(1.5f), Act::fadeOut(0.5f)}));
  markerLabel->setText("BEST SCORE");
  moveMarkerAhead();
}

void SurviveScene::moveMarkerAhead() {
  markerLine->setPosition(hero->x() + kMarkerAhead, markerLine->y());
}

void SurviveScene::updateCamera(float) {
  playLayer->setPosition(kHeroScreenX - hero->x(), 0);
}

void SurviveScene::updateScore(int points) {
  runScore += points;
  showNumber(*scoreLabel, runScore);
}

void SurviveScene::heroAttack() {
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
  skillCharges -= 1;
  showNumber(*skillLabel, skillCharges);
  // Stays visible and shows its disabled picture.
  if (skillCharges <= 0) skillButton->setEnabled(false);
}

void SurviveScene::addBullet(const RefPtr<Bullet>& bullet) {
  bullets.push_back(bullet);
  playLayer->addChild(bullet, kShotZ);
}

void SurviveScene::selectMenu() {
  // The pause menu opens here once it exists.
  sound().playEffectSound(assets::kButtonMp3);
}

void SurviveScene::home() {
  // Replaces the run by the home screen once it exists; until then the run goes on.
  sound().playEffectSound(assets::kButtonMp3);
}

void SurviveScene::tryAgain() {
  sound().playEffectSound(assets::kButtonMp3);
  engine::Engine::get().replaceScene(scene(), 0.5f);
}

void SurviveScene::genBoss() {}

void SurviveScene::genRobot() {}

void SurviveScene::submitScore() {
  Global::GCSUbmitZuzeduScore(runScore);
  Global::GCSUbmitTopCoins(coinCount);
}

void SurviveScene::genCoin() {}

void SurviveScene::genEnemy() {}

void SurviveScene::updateBullet(float) {
  // Shots that have left the screen ahead of or behind the hero are dropped; the hits on the
  // hero and between shots join this sweep with the collision rules.
  const float x = hero->x();
  for (size_t i = 0; i < bullets.size();) {
    Bullet& b = *bullets[i];
    if (b.x() > x + kShotAhead || b.x() < x - kShotBehind) {
      b.removeFromParent();
      bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void SurviveScene::updateEnemies(float) {}

void SurviveScene::updateCoins(float) {}

void SurviveScene::updateBlood(float) {}

void SurviveScene::updateItem(float) {}

void SurviveScene::updateRocket() {}
