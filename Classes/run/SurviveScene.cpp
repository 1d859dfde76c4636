#include "run/SurviveScene.h"

#include <array>
#include <string>

#include "actors/Blood.h"
#include "actors/BulletFire.h"
#include "actors/Coin.h"
#include "actors/Effect.h"
#include "actors/EnemyBlock.h"
#include "actors/RoboBig.h"
#include "actors/Robot.h"
#include "actors/RobotBay1.h"
#include "actors/RobotRun1.h"
#include "actors/Vivo.h"
#include "engine/core/Act.h"
#include "engine/core/ColorLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/ParticleEmitter.h"
#include "engine/core/Random.h"
#include "engine/core/SpriteDocumentCache.h"
#include "menus/HomeScene.h"
#include "menus/ShopHelper.h"
#include "overlays/OTTLayer.h"
#include "overlays/PauseMenu.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/Global.h"
#include "services/HostActivity.h"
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
constexpr int kEnemyZ = 3;
constexpr int kShotZ = 4;
constexpr int kHeroZ = 5;
constexpr int kOverlayZ = 999;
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
constexpr float kSpawnAhead = 1000;
constexpr float kEnemyBehind = 1000;
constexpr float kCoinBehind = 300;
constexpr float kRocketGuard = 400;
constexpr float kRocketAhead = 1500;
constexpr float kMaxRunSpeed = 500;
constexpr int kRocketDamage = 10;
constexpr float kTransformSeconds = 12;
constexpr engine::Size kPickupBox{30, 30};
constexpr engine::Size kRocketBox{60, 60};
constexpr float kOverSeconds = 3;
// A lost life shakes the game pad, and the phone while sound effects are on.
constexpr float kLostLifeRumble = 0.7f;
constexpr float kLostLifeRumbleSeconds = 0.35f;
constexpr int kLostLifeBuzzMs = 200;
constexpr int kBonusScore = 3000;
constexpr float kFade = 0.5f;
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
  addBackground(SurviceBackground::create());
}

void SurviveScene::addBackground(const RefPtr<SurviceBackground>& stageBackground) {
  background = stageBackground;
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
  // Held controls, not choices: their keys stay theirs and the focus ring passes them by.
  buttonMenu->setKeyFocusable(false);
  jumpMenu->setKeyFocusable(false);

  pauseButton = ImageMenuItem::create(assets::kImgIconPausePng, assets::kImgIconPauseSelPng,
                                      [this](engine::MenuItem*) { selectMenu(); });
  // Its whole touch area (GameApplication's least one) inside the screen's corner.
  pauseButton->setPosition(916, 596);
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
  // On the screen, above attack and clear of its touch area.
  skillButton->setPosition(890, 205);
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
  damageFlash->setFillsBands(true);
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

bool SurviveScene::keyPressed(engine::Key) {
  if (playState != kWaiting) return false;
  startRun();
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
  HostActivity::keepScreenOn(true);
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
}

void SurviveScene::onExit() {
  // Paused, or gone.
  HostActivity::keepScreenOn(false);
  Layer::onExit();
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
  sound().playEffectSound(assets::kButtonMp3);
  engine::Engine::get().pushScene(PauseMenu::sceneWithLevel(stageNumber));
}

void SurviveScene::home() {
  leaveFor(HomeScene::scene());
}

void SurviveScene::tryAgain() {
  leaveFor(scene());
}

void SurviveScene::leaveFor(const RefPtr<engine::Scene>& next) {
  sound().playEffectSound(assets::kButtonMp3);
  engine::Engine::get().replaceScene(next, kFade);
}

void SurviveScene::submitScore() {
  Global::GCSUbmitZuzeduScore(runScore);
  Global::GCSUbmitTopCoins(coinCount);
}

int SurviveScene::draw(int n) {
  return static_cast<int>(engine::Engine::get().random().uniform(n));
}

float SurviveScene::spawnX() const {
  return hero->x() + kSpawnAhead;
}

Vec2 SurviveScene::flyerAt(float x, float base, int range) {
  return {x, base + static_cast<float>(draw(range))};
}

bool SurviveScene::genWalker(int k, float x) {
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
      return true;
    default:
      return false;
  }
}

void SurviveScene::addRobot(const RefPtr<Enemy>& robot, Vec2 at) {
  robot->setPosition(at);
  robot->go();
  playLayer->addChild(robot, kEnemyZ);
  enemies.push_back(robot);
}

void SurviveScene::genRobot() {
  const int k = draw(8);
  const int r = draw(3);
  const float x = spawnX();
  if (genWalker(k, x)) return;
  // Created first, then placed: the position's draws come after the object's own.
  if (k == 1) {
    const RefPtr<Enemy> block = EnemyBlock::create();
    const int a = draw(3);
    addRobot(block, {x + 100.0f * static_cast<float>(a), 180.0f + 200.0f * static_cast<float>(r)});
  } else if (k == 2) {
    const RefPtr<Enemy> big = RoboBig::create();
    addRobot(big, flyerAt(x, 300, 280));
  } else {
    const RefPtr<Enemy> saucer = RobotBay1::create();
    addRobot(saucer, flyerAt(x, 320, 200));
  }
}

bool SurviveScene::bossAllowed() const {
  return !bossPresent && !hero->transformed;
}

void SurviveScene::addBoss(const RefPtr<Enemy>& boss) {
  playLayer->addChild(boss, kShotZ);
  boss->setPosition(flyerAt(spawnX(), 320, 100));
  enemies.push_back(boss);
  bossPresent = true;
}

void SurviveScene::genBoss() {
  if (bossAllowed()) addBoss(Vivo::create());
}

void SurviveScene::genCoin() {
  if (draw(5) > 2) return;
  const int n = draw(5);
  const float y = kGroundY + 100.0f * static_cast<float>(draw(5));
  for (int i = 0; i < n; ++i) {
    auto coin = Coin::create();
    playLayer->addChild(coin, kEnemyZ);
    coin->setPosition(spawnX() + 60.0f * static_cast<float>(i), y);
    coins.push_back(coin);
  }
}

void SurviveScene::genEnemy() {
  if (draw(24) != 0) return;
  // One rocket at a time: the last one must be well behind the hero.
  if (rocket->x() > hero->x() - kRocketGuard) return;
  const float y = 200.0f + static_cast<float>(draw(400));
  auto sign = Sprite::create(assets::kWarnningPng);
  sign->setScale(1.2f);
  sign->setPosition(940, y);
  addChild(sign, kBackgroundZ);
  sound().playEffectSound(assets::kAlertMp3);
  sign->runAction(Act::sequence(
      {Act::blink(1.5f, 5), Act::callback([this] { addRocket(); }), Act::removeSelf()}));
  rocket->setPosition(hero->x() + kRocketAhead, y);
  rocket->stopAllActions();
}

void SurviveScene::addRocket() {
  rocket->stopAllActions();
  rocket->setVisible(true);
  rocket->setPosition(hero->x() + kRocketAhead, rocket->y());
  rocket->runAction(Act::jumpBy(4, {-2000, 0}, 60, 5));
}

void SurviveScene::setKill(int count) {
  kills = count;
  if (count % (5 * level + 30) == 0) genBoss();
  if (count % 8 == 0) genBlood();
  if (count % 12 == 0) genItem();
  if (runSpeed < kMaxRunSpeed) {
    runSpeed += 1;
    // A transformed hero gets the gain when the transformation ends.
    if (!hero->transformed) hero->speed = runSpeed;
  }
}

void SurviveScene::genBlood() {
  if (draw(3) == 0) return;
  auto blood = Blood::create();
  playLayer->addChild(blood, kEnemyZ);
  blood->setPosition(flyerAt(spawnX(), 320, 200));
  bloods.push_back(blood);
}

void SurviveScene::genItem() {
  if (draw(2) == 0 || hero->transformed) return;
  transformItem->setVisible(true);
  transformItem->setPosition(flyerAt(spawnX(), 320, 200));
}

void SurviveScene::setLevel(int value) {
  level = value;
  sound().playEffectSound(assets::kClearwaveMp3);
  showNumber(*levelLabel, level);
  waveLabel->setText("WAVE " + std::to_string(level));
  waveLabel->setColor(kRed);
  waveLabel->setPosition(480, 320);
  waveLabel->setScale(2);
  waveLabel->stopAllActions();
  waveLabel->runAction(Act::sequence({Act::moveBy(0.8f, {0, 100}), Act::fadeOut(2)}));
}

void SurviveScene::explodeAt(Vec2 point) {
  auto bang = Effect::create();
  bang->setUpWith(assets::sprite::kEffect21, assets::sheet::kItems, assets::kEnemiesPshs);
  bang->setPosition(point);
  bang->goWithAnimationName(assets::anim::kExp1);
  playLayer->addChild(bang, kShotZ);
}

void SurviveScene::removeBullet(size_t index) {
  bullets[index]->removeFromParent();
  bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(index));
}

bool SurviveScene::clashShots(size_t& index) {
  const RefPtr<Bullet> b = bullets[index];
  bool clashed = false;
  for (size_t j = 0; j < bullets.size();) {
    const Bullet& o = *bullets[j];
    if (j == index || o.side == b->side || !b->isOverMe(o.position())) {
      ++j;
      continue;
    }
    clashed = true;
    explodeAt(b->position());
    sound().playEffectSound(assets::kStandMp3);
    removeBullet(j);
    if (j < index) --index;
  }
  return clashed;
}

void SurviveScene::updateBullet(float) {
  for (size_t i = 0; i < bullets.size();) {
    const RefPtr<Bullet> b = bullets[i];
    bool remove = false;
    if (!hero->transformed && hero->isOverMe(b->position(), b->hitSize) &&
        b->side == Bullet::kEnemySide) {
      explodeAt(b->position());
      sound().playEffectSound(assets::kStandMp3);
      remove = true;
      heroOnDamage(static_cast<float>(b->damage));
    }
    if (clashShots(i)) remove = true;
    const float x = hero->x();
    if (b->x() > x + kShotAhead || b->x() < x - kShotBehind) remove = true;
    if (remove)
      removeBullet(i);
    else
      ++i;
  }
}

void SurviveScene::touchEnemy(Enemy& e) {
  sound().playEffectSound(assets::kBombMp3);
  if (e.kind == Enemy::kBlock) {
    e.die();
  } else {
    e.onAttackWithDamage(static_cast<float>(hero->touchDamage));
    if (e.hp <= 0) enemyDie(e);
  }
  explodeAt(e.position());
  heroOnDamage(static_cast<float>(e.contactDamage));
}

bool SurviveScene::shootEnemy(Enemy& e) {
  for (size_t j = 0; j < bullets.size(); ++j) {
    const RefPtr<Bullet> b = bullets[j];
    // Shots far ahead are still off the screen.
    if (b->x() - kShotAhead > hero->x()) continue;
    if (!e.isOverMe(b->position(), b->hitSize) || e.side == b->side || e.state != Enemy::kActive)
      continue;
    removeBullet(j);
    explodeAt(e.position());
    sound().playEffectSound(assets::kStandMp3);
    e.onAttackWithDamage(static_cast<float>(b->damage));
    if (e.hp > 0) return false;
    setKill(kills + 1);
    return true;
  }
  return false;
}

void SurviveScene::updateEnemies(float) {
  for (size_t i = 0; i < enemies.size();) {
    const RefPtr<Enemy> e = enemies[i];
    if (hero->isOverMe(e->position(), e->hitSize) && e->state == Enemy::kActive) {
      touchEnemy(*e);
    } else if (e->kind != Enemy::kBlock && shootEnemy(*e)) {
      // It stays on the field to play its death.
      enemyDie(*e);
    } else if (e->x() < hero->x() - kEnemyBehind) {
      e->removeFromParent();
      enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void SurviveScene::updateCoins(float) {
  for (size_t i = 0; i < coins.size();) {
    const RefPtr<Coin> c = coins[i];
    const bool ordinary = c->coinType == Coin::kOrdinary;
    bool remove = false;
    if (hero->magnetState == Korvath::kMagnetOn && ordinary) c->moveTo(hero->position());
    // A point test: the hero's bigger boxes do not help with coins.
    if (c->isOverMe(hero->position()) && c->state == Enemy::kActive) {
      remove = true;
      addCoinEffect(hero->position());
      if (ordinary) {
        coinCount = SaveKeys::countUp(coinCount, 1);
        showNumber(*coinLabel, coinCount);
      } else {
        hero->heroAddonNamCham();
      }
      sound().playEffectSound(assets::kTangmauMp3);
    }
    if (c->x() < hero->x() - kCoinBehind) remove = true;
    if (!remove) {
      ++i;
      continue;
    }
    c->die();
    coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
    c->removeFromParent();
  }
}

void SurviveScene::addCoinEffect(Vec2 point) {
  auto sparkle = engine::ParticleEmitter::create(assets::kEffectCoinPlist);
  sparkle->setRemoveWhenFinished(true);
  sparkle->setPosition(point);
  playLayer->addChild(sparkle, kHeroZ);
}

void SurviveScene::updateBlood(float) {
  // A hit earlier in this frame may have ended the run: nothing gives the dead hero a life.
  if (playState != kRunning) return;
  for (size_t i = 0; i < bloods.size();) {
    const RefPtr<Blood> h = bloods[i];
    if (!hero->isOverMe(h->position(), kPickupBox)) {
      ++i;
      continue;
    }
    bloods.erase(bloods.begin() + static_cast<std::ptrdiff_t>(i));
    // At full lives the pickup is used up with nothing to show.
    if (lives < ShopHelper::shareShopHelper()->getHeroLifeLevel()) {
      setLife(lives + 1);
      sound().playEffectSound(assets::kButtonMp3);
      popUp("+1", assets::kHobo32Fnt, h->position(), 0.5f, kRed, 2);
    }
    h->removeFromParent();
  }
}

void SurviveScene::updateItem(float) {
  if (hero->transformed || !transformItem->visible() ||
      !hero->isOverMe(transformItem->position(), kPickupBox))
    return;
  transformItem->setVisible(false);
  hero->xayda();
  runAction(Act::sequence({Act::delay(kTransformSeconds), Act::callback([this] { free(); })}));
  hideButton(*attackButton);
  hideButton(*skillButton);
}

void SurviveScene::free() {
  hero->speed = runSpeed;
  hero->free();
  showButton(*attackButton, true);
  showButton(*skillButton, skillCharges > 0);
}

void SurviveScene::updateRocket() {
  if (!rocket->visible() || hero->transformed || !hero->isOverMe(rocket->position(), kRocketBox))
    return;
  hero->runAction(Act::blink(1, 3));
  explodeAt(rocket->position());
  heroOnDamage(kRocketDamage);
  rocket->stopAllActions();
  rocket->setVisible(false);
}

void SurviveScene::heroOnDamage(float damage) {
  if (playState != kRunning || hero->transformed) return;
  // The staff shrugs off the light hits.
  if (hero->staffActive && damage < 2) return;
  hero->runAction(Act::blink(1, 3));
  engine::Engine::get().backend().rumble(kLostLifeRumble, kLostLifeRumbleSeconds);
  if (sound().effectEnabled()) HostActivity::vibrate(kLostLifeBuzzMs);
  damageFlash->runAction(Act::sequence({Act::fadeIn(0.2f), Act::fadeOut(0.5f)}));
  setLife(static_cast<int>(static_cast<float>(lives) - damage));
}

void SurviveScene::setLife(int value) {
  lives = value;
  if (lives < 1) {
    lives = 0;
    gameOver();
    hero->die();
  }
  livesLabel->stopAllActions();
  showNumber(*livesLabel, lives);
  livesLabel->runAction(Act::sequence({Act::scaleTo(0.2f, 1.2f), Act::scaleTo(0.2f, 1)}));
}

void SurviveScene::popUp(const std::string& text, const char* font, Vec2 at, float seconds,
                         engine::Color3B color, float scale) {
  auto label = BitmapLabel::create(text, font);
  label->setScale(scale);
  label->setColor(color);
  label->setPosition(at);
  playLayer->addChild(label, kHeroZ);
  label->runAction(Act::sequence({Act::moveBy(seconds, {0, 50}), Act::removeSelf()}));
}

void SurviveScene::enemyDie(Enemy& enemy) {
  const char* font = assets::kHobo32Fnt;
  if (enemy.kind == Enemy::kBoss) {
    bossKills = SaveKeys::countUp(bossKills, 1);
    bossPresent = false;
    setLevel(level + 1);
    font = assets::kFontComboFnt;
  }
  updateScore(enemy.score);
  popUp("+" + std::to_string(enemy.score), font, enemy.position(), 0.8f, kYellow, 1);
}

void SurviveScene::gameOver() {
  auto over = BitmapLabel::create("GAME OVER", assets::kHobo32Fnt);
  over->setColor(kRed);
  over->setScale(0.4f);
  over->setPosition(480, 500);
  over->setOpacity(0);
  addChild(over, kFlashZ);
  over->runAction(Act::fadeIn(0.5f));
  over->runAction(
      Act::sequence({Act::scaleTo(0.5f, 2), Act::delay(kOverSeconds), Act::removeSelf()}));
  // Detached only: the lists keep them until the scene goes.
  for (const auto& e : enemies) e->removeFromParent();
  for (const auto& c : coins) c->removeFromParent();
  transformItem->setVisible(false);
  rocket->setVisible(false);
  hideButton(*jumpButton);
  playState = kOver;
  HostActivity::keepScreenOn(false);
  hudLayer->setPosition(0, 1000);
  sound().playEffectSound(assets::kOverMp3);
  // A good run is offered the bonus card game three times in ten; it opens the panel itself.
  if (draw(10) >= 7 && runScore > kBonusScore) {
    bonusLayer = OTTLayer::create();
    bonusLayer->setPosition(0, 0);
    addChild(bonusLayer, kOverlayZ);
    bonusLayer->runAction(Act::sequence(
        {Act::delay(kOverSeconds), Act::callback([this] { bonusLayer->bonusShow(); })}));
    return;
  }
  runAction(Act::sequence({Act::delay(kOverSeconds), Act::callback([this] { showGameOver(); })}));
}

void SurviveScene::showGameOver() {
  auto panel = engine::ColorLayer::create({0, 0, 0, 60}, {960, 640});
  panel->setPosition(0, 0);
  panel->setFillsBands(true);
  addChild(panel, kOverlayZ);
  hero->speed = 100;
  hero->setVisible(false);
  buttonMenu->setVisible(false);
  background->autoRun();

  auto flyer = Korvath::create();
  flyer->motionState = Korvath::kRising;
  flyer->free();
  flyer->setPosition(520, 380);
  panel->addChild(flyer, 0);
  auto title = Sprite::create(assets::kTextGameoverPng);
  title->setPosition(480, 536);
  panel->addChild(title, 0);
  title->runAction(Act::repeatForever(Act::sequence({Act::scaleTo(2, 1.04f), Act::scaleTo(2, 1)})));
  auto menu = engine::Menu::create();
  menu->setPosition(0, 0);
  panel->addChild(menu, kOverlayZ);
  auto retry = ImageMenuItem::create(assets::kButtonTryagainPng, assets::kButtonTryagainSelPng,
                                     [this](engine::MenuItem*) { tryAgain(); });
  retry->setPosition(688, 142);
  menu->addItem(retry);
  auto leave = ImageMenuItem::create(assets::kButtonMainmenuPng, assets::kButtonMainmenuSelPng,
                                     [this](engine::MenuItem*) { home(); });
  leave->setPosition(258, 142);
  menu->addItem(leave);
  panel->setScale(0.3f);
  panel->runAction(Act::scaleTo(0.5f, 1));

  if (lastScore <= 0) lastScore = runScore;
  if (bestScore < static_cast<float>(runScore)) {
    bestScore = static_cast<float>(runScore);
    SaveKeys::write(SaveKeys::kBestScore, bestScore);
  }
  const auto line = [&panel](const std::string& text, Vec2 at) {
    auto label = BitmapLabel::create(text, assets::kHobo32Fnt);
    label->setScale(1.2f);
    label->setAnchor({0, 0.5f});
    label->setPosition(at);
    panel->addChild(label, 99);
    return label;
  };
  line("SCORE: " + std::to_string(runScore), {140, 396});
  line("LAST SCORE: " + std::to_string(lastScore), {140, 310})->setColor({0, 240, 195});
  line("BEST SCORE: " + std::to_string(static_cast<int>(bestScore)), {140, 224})
      ->setColor({240, 250, 120});
  auto coin = Sprite::create(assets::kCoinAllPng);
  coin->setPosition(720, 240);
  panel->addChild(coin, 99);
  line(std::to_string(coinCount), {680, 320})->setColor(kYellow);

  lastScore = runScore;
  SaveKeys::write(SaveKeys::kLastScore, static_cast<float>(lastScore));
  if (bossKills > 0) SaveKeys::write(SaveKeys::kKillBoss, bossKills);
  // The coin write's flush takes every write of the panel to the disk at once: an app killed
  // while the panel is up keeps the whole result. A refused balance still saves the rest.
  if (!ShopHelper::shareShopHelper()->setHeroCoins(coinCount)) SaveKeys::flush();
  submitScore();
}
