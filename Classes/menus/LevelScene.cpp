#include "menus/LevelScene.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Act.h"
#include "engine/core/Clock.h"
#include "engine/core/ColorLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/ImageMenuItem.h"
#include "menus/FloatingMessage.h"
#include "menus/GaugeBar.h"
#include "menus/HomeScene.h"
#include "menus/OutlinedLabel.h"
#include "menus/ShopHelper.h"
#include "run/StageScenes.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"
#include "services/GameSound.h"
#include "services/ReferenceTime.h"
#include "services/SaveKeys.h"

using engine::Act;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr int kLogoZ = 1;
constexpr int kMessageZ = 2;
constexpr int kCoverZ = 999;

constexpr int kMinute = 60;
constexpr float kTickSeconds = 1.0f;
constexpr float kStageDelay = 1.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kBarSeconds = 0.5f;
constexpr float kPageSeconds = 0.2f;
constexpr const char* kRefillKey = "refill";
constexpr const char* kNextKey = "next";

// The bar slides left as MP fills: x 995 at 0 MP, x 845 when full.
constexpr float kBarY = 595;
constexpr int kBarEmptyX = 995;
constexpr int kBarTravel = 150;
constexpr Vec2 kMpGauge{845, 595};
constexpr engine::Color3B kMpEdge{0, 0, 120};

constexpr Vec2 kStagePage{0, 0};
constexpr Vec2 kPurchasePage{-ButtonLayout::kShopPage, 0};
constexpr Vec2 kMenuAway{0, 960};
constexpr Vec2 kCoinsShown{90, 550};
constexpr Vec2 kCoinsHidden{1050, 550};

struct Button {
  const char* normal;
  const char* pressed;
  Vec2 at;
  float scale;
  bool bobs;
  void (LevelScene::*handler)();
  bool shop = false;  // on the purchase page
};

constexpr Button kButtons[] = {
    {assets::kLevelZedevedPng, assets::kLevelZedevedSelPng, ButtonLayout::kVidevo, 1, true,
     &LevelScene::onZedeved},
    {assets::kLevelFizePng, assets::kLevelFizeSelPng, ButtonLayout::kVivo, 1, true,
     &LevelScene::onFize},
    {assets::kLevelCellPng, assets::kLevelCellSelPng, ButtonLayout::kVedu, 1, true,
     &LevelScene::onCell},
    {assets::kLevelMorePng, assets::kLevelMoreSelPng, ButtonLayout::kMore, 1.2f, false,
     &LevelScene::onAddMore},
    {assets::kLevelBackPng, assets::kLevelBackSelPng, ButtonLayout::kBack, 1, false,
     &LevelScene::onBack},
    // The purchase page, one screen width to the right.
    {assets::kLevelUsePng, assets::kLevelUseSelPng, ButtonLayout::kBuyOne, 1, true,
     &LevelScene::onUseGold, true},
    {assets::kLevelUse2Png, assets::kLevelUse2SelPng, ButtonLayout::kBuyTwo, 1, true,
     &LevelScene::onUseGold1, true},
    {assets::kLevelUse3Png, assets::kLevelUse3SelPng, ButtonLayout::kBuyFive, 1, true,
     &LevelScene::onUseGold2, true},
    {assets::kLevelWaitPng, assets::kLevelWaitSelPng, ButtonLayout::kShopBack, 1, true,
     &LevelScene::onWait, true},
};

GameSound& sound() {
  return *GameSound::sharedGameSound();
}

ShopHelper& ledger() {
  return *ShopHelper::shareShopHelper();
}

int maximumMP() {
  return ledger().getHeroMPLevel();
}

// A stored MP outside 0 .. maximum (a damaged store) reads as the nearest end.
int currentMP() {
  return SaveKeys::read(SaveKeys::kCurrentMana, maximumMP());
}

RefPtr<engine::Action> rocking() {
  return Act::repeatForever(Act::sequence({Act::rotateBy(1.5f, 2), Act::rotateBy(1.5f, -2)}));
}

RefPtr<engine::Action> bobbing() {
  return Act::repeatForever(Act::sequence({Act::moveBy(0.8f, {0, -5}), Act::moveBy(0.8f, {0, 5})}));
}

RefPtr<engine::TrueTypeLabel> arialLabel(const std::string& text, float size, Vec2 at) {
  auto label = engine::TrueTypeLabel::create(text, assets::kArialBold, size);
  label->setPosition(at);
  return label;
}

}  // namespace

RefPtr<engine::Scene> LevelScene::scene() {
  auto scene = engine::Scene::create();
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

RefPtr<LevelScene> LevelScene::create() {
  return engine::makeRef<LevelScene>();
}

bool LevelScene::init() {
  if (!Layer::init()) return false;
  setBackKeyEnabled(true);
  busy = false;
  initPictures();
  initMenu();
  initLabels();
  updateLbMP();
  moveBar(currentMP());
  // The balance is shown on the other page; read now, a damaged one is repaired with the rest.
  SaveKeys::repair(SaveKeys::kCoins);
  checkAndUpdateLastTime();
  onTimeCheck();
  // One save for the visit: the catch-up's, or the repairs alone when it had none.
  SaveKeys::flushUnsaved();
  schedule(kRefillKey, kTickSeconds, [this](float) { onTimeCheck(); });
  return true;
}

void LevelScene::initPictures() {
  const auto place = [this](RefPtr<engine::Sprite> picture, Vec2 at, float scale) {
    picture->setPosition(at);
    picture->setScale(scale);
    addChild(picture);
    return picture;
  };
  const auto add = [&place](const char* file, Vec2 at, float scale) {
    return place(engine::Sprite::create(file), at, scale);
  };
  add(assets::kLevelBgJpg, {480, 320}, 1)->setFillsBands(true);
  auto gauge = add(assets::kLevelMp1Png, kMpGauge, 1.2f);
  // The bar slides out of the gauge as MP falls: only the part inside the gauge shows.
  mpBar = place(GaugeBar::create(assets::kLevelMp2Png, gauge->boundingBox()), kMpGauge, 1.2f);
  add(assets::kLevelMp3Png, kMpGauge, 1);
  add(assets::kLevelTavoPng, {920, 320}, 1);
  add(assets::kLevelBallleftPng, {280, 340}, 1);
  add(assets::kLevelBallrightPng, {680, 340}, 1);
  auto logo = add(assets::kLevelLogoPng, {480, 540}, 1);
  logo->setZOrder(kLogoZ);
  logo->setRotation(-1);
  logo->runAction(rocking());
}

void LevelScene::initMenu() {
  menu = engine::Menu::create();
  menu->setPosition(kStagePage);
  addChild(menu);
  for (const Button& button : kButtons) {
    auto item = engine::ImageMenuItem::create(
        button.normal, button.pressed,
        [this, handler = button.handler](engine::MenuItem*) { (this->*handler)(); });
    item->setPosition(button.at);
    item->setScale(button.scale);
    if (button.bobs) item->runAction(bobbing());
    menu->addItem(item);
    (button.shop ? shopItems : stageItems).push_back(item);
  }
  showPages(true, false);
}

void LevelScene::initLabels() {
  // White on a dark edge: it reads on the dark empty bar and on the light fill alike.
  mpLabel = OutlinedLabel::create("15/15", assets::kArialBold, 20, kMpEdge);
  mpLabel->setPosition(kMpGauge);
  addChild(mpLabel);
  timerLabel = arialLabel("30:00", 20, {815, 565});
  addChild(timerLabel);
  coinLabel = arialLabel("", 40, kCoinsHidden);
  coinLabel->setColor({255, 255, 0});
  coinLabel->setVisible(false);
  addChild(coinLabel);
}

void LevelScene::updateLbMP() {
  mpLabel->setText(std::to_string(currentMP()) + "/" + std::to_string(maximumMP()));
}

void LevelScene::updateLbTime(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02i:%02i", seconds / kMinute, seconds % kMinute);
  timerLabel->setText(text);
}

void LevelScene::setUserTime(long seconds) {
  ReferenceTime::write(seconds);
}

long LevelScene::getUserTime() const {
  return ReferenceTime::read();
}

void LevelScene::checkAndUpdateLastTime() {
  const long last = getUserTime();
  const long now = static_cast<long>(engine::Engine::get().clock().now());
  const int current = currentMP();
  const int maximum = maximumMP();
  if (last == 0 || current == maximum) {
    countdown = kMinute;
    timerLabel->setText("");
    setUserTime(now);
    return;
  }
  if (!ReferenceTime::countsFrom(last, now)) {
    // The clock was set back, or the store holds no sane time: start a fresh minute from now,
    // credit nothing and save the repaired time.
    countdown = kMinute;
    setUserTime(now);
    return;
  }
  // 0 < last <= now: the difference cannot overflow.
  const long elapsed = now - last;
  const long intoMinute = elapsed % kMinute;
  countdown = kMinute - static_cast<int>(intoMinute);
  if (elapsed < kMinute) return;
  const long earned = elapsed / kMinute;
  const int gain = current + earned >= maximum ? maximum - current : static_cast<int>(earned);
  // Count on from the moment the last earned point fell due.
  creditRefill(gain, now - intoMinute);
}

void LevelScene::creditRefill(int points, long reference) {
  // The new reference time goes to the disk with the MP it pays for, in the flush of the MP's
  // write: apart, an app killed between the two would credit the same minutes again.
  ReferenceTime::store(reference);
  updateMP(points);
}

void LevelScene::onTimeCheck() {
  if (currentMP() >= maximumMP()) {
    timerLabel->setText("");
    return;
  }
  if (countdown == 0) {
    countdown = kMinute;
    creditRefill(1, getUserTime() + kMinute);
  }
  updateLbTime(countdown);
  --countdown;
}

bool LevelScene::updateMP(int change) {
  const int current = currentMP();
  const int maximum = maximumMP();
  const int amount = std::abs(change);
  if (current <= 0 && change < 0) {
    showMessgae("Not enough MP");
    blinkMP();
    return false;
  }
  if (current + change < 0) {
    showMessgae("You need " + std::to_string(amount) + " MP to play!");
    blinkMP();
    return false;
  }
  if (current + change >= maximum) {
    showMessgae("Your MP is maximum now!");
    moveBar(maximum);
    SaveKeys::write(SaveKeys::kCurrentMana, maximum);
    SaveKeys::flush();
    updateLbMP();
    return false;
  }
  showMessgae((change < 0 ? "You use " : "You get ") + std::to_string(amount) + " MP!");
  moveBar(current + change);
  SaveKeys::write(SaveKeys::kCurrentMana, current + change);
  SaveKeys::flush();
  updateLbMP();
  sound().playEffectSound(assets::kButtonMp3);
  return true;
}

void LevelScene::moveBar(int mp) {
  const int maximum = maximumMP();
  mpBar->runAction(Act::moveTo(
      kBarSeconds, {static_cast<float>(kBarEmptyX - mp * kBarTravel / maximum), kBarY}));
}

void LevelScene::blinkMP() {
  mpLabel->runAction(Act::blink(0.5f, 3));
}

void LevelScene::showMessgae(const std::string& text) {
  if (auto message = FloatingMessage::create(text)) addChild(message, kMessageZ);
}

void LevelScene::onFize() {
  if (busy) return;
  menu->setPosition(kStagePage);
  busy = true;
  chosenStage = 1;
  onNext();
  sound().playEffectSound(assets::kButtonMp3);
}

void LevelScene::onZedeved() {
  chooseStage(2, kVidevoCost);
}

void LevelScene::onCell() {
  chooseStage(3, kVeduCost);
}

void LevelScene::chooseStage(int stage, int cost) {
  if (busy) return;
  menu->setPosition(kMenuAway);
  busy = true;
  chosenStage = stage;
  if (!updateMP(-cost)) {
    busy = false;
    menu->setPosition(kStagePage);
    return;
  }
  schedule(kNextKey, kStageDelay, [this](float) { onNext(); });
  sound().playEffectSound(assets::kButtonMp3);
}

void LevelScene::onNext() {
  unschedule(kNextKey);
  menu->setPosition(kStagePage);
  auto cover = engine::ColorLayer::create({0, 0, 0, 255}, {960, 640});
  cover->setPosition(0, 0);
  cover->setFillsBands(true);
  auto loading = engine::TrueTypeLabel::create("LOADING...", assets::kFranklinGothicTtf, 32);
  loading->setPosition(480, 320);
  cover->addChild(loading);
  addChild(cover, kCoverZ);
  if (!busy) return;
  busy = false;
  engine::Engine::get().replaceScene(StageScenes::forStage(chosenStage), kFadeSeconds);
  sound().playEffectSound(assets::kButtonMp3);
}

void LevelScene::showCoins() {
  coinLabel->setText(std::to_string(ledger().getHeroCoins()) + " $");
}

void LevelScene::showPages(bool stages, bool shop) {
  // The page out of view is hidden: beside a view that keeps its proportions the window shows
  // more than the design area, and a page one screen away would show in the band.
  for (const auto& item : stageItems) item->setVisible(stages);
  for (const auto& item : shopItems) item->setVisible(shop);
}

void LevelScene::onAddMore() {
  sound().playEffectSound(assets::kButtonMp3);
  showPages(true, true);
  menu->runAction(Act::sequence({Act::moveTo(kPageSeconds, kPurchasePage),
                                 Act::callback([this] { showPages(false, true); })}));
  coinLabel->stopAllActions();
  coinLabel->setVisible(true);
  coinLabel->runAction(Act::moveTo(kPageSeconds, kCoinsShown));
  showCoins();
}

void LevelScene::showStagePage() {
  // At once, even while the purchase page is still sliding in.
  menu->stopAllActions();
  menu->setPosition(kStagePage);
  showPages(true, false);
  coinLabel->stopAllActions();
  coinLabel->runAction(Act::sequence({Act::moveTo(kPageSeconds, kCoinsHidden), Act::hide()}));
  showCoins();
}

void LevelScene::onWait() {
  showStagePage();
}

void LevelScene::onUseGold() {
  buyMP(100, 1);
}

void LevelScene::onUseGold1() {
  buyMP(190, 2);
}

void LevelScene::onUseGold2() {
  buyMP(400, 5);
}

void LevelScene::buyMP(int price, int points) {
  sound().playEffectSound(assets::kButtonMp3);
  showStagePage();
  if (currentMP() >= maximumMP()) {
    showMessgae("Maximum MP");
    return;
  }
  const int balance = ledger().getHeroCoins();
  if (balance < price) {
    showMessgae("Not enough money!");
    return;
  }
  // The price and the MP it buys reach the disk in the MP's flush: apart, an app killed between
  // the two would keep the coins spent and lose the MP.
  ledger().storeHeroCoins(balance - price);
  updateMP(points);
}

void LevelScene::onBack() {
  engine::Engine::get().replaceScene(HomeScene::scene(), kFadeSeconds);
  sound().playEffectSound(assets::kButtonMp3);
}

void LevelScene::onBackKey() {
  // A chosen stage is on its way (its MP already spent): the screen is leaving anyway.
  if (busy) return;
  if (menu->position() == kStagePage && menu->runningActionCount() == 0)
    onBack();
  else
    onWait();
}
