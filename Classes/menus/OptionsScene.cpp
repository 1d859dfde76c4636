/*
 * Builds the options screen in layers: backdrop and shade at the bottom, then the title, then the
 * menu of switches with the speed button, and the key buttons as a separate node. Controls start
 * from the stored settings and pass a change on as soon as they are tapped, so leaving the screen
 * has nothing to save. The Back button and the Back key both end in goHome, but the key first
 * gives up a key choice that is under way.
 */
#include "menus/OptionsScene.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/ColorLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "menus/HomeScene.h"
#include "menus/MenuCaption.h"
#include "menus/MenuSwitch.h"
#include "menus/SettingSwitches.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"
#include "services/GameOptions.h"
#include "services/GameSound.h"
#include "services/ScreenShape.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Screen z orders.
constexpr int kBackdropZ = 0;
constexpr int kShadeZ = 1;
constexpr int kTitleZ = 2;
constexpr int kMenuZ = 6;

// A shade over the backdrop, so the captions read well on it.
constexpr engine::Color4B kShade{20, 14, 48, 150};
constexpr Vec2 kTitleAt{480, 590};
// Captions sit under the round switches and the speed button.
constexpr Vec2 kCaptionBelow{0, -62};
constexpr float kSpeedTextScale = 0.9f;
constexpr float kFadeSeconds = 0.5f;

GameSound& sound() {
  return *GameSound::sharedGameSound();
}

}  // namespace

RefPtr<engine::Scene> OptionsScene::scene() {
  auto scene = engine::Scene::create();
  // Without a layer the scene is still returned, only empty.
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

RefPtr<OptionsScene> OptionsScene::create() {
  return engine::makeRef<OptionsScene>();
}

bool OptionsScene::init() {
  if (!Layer::init()) return false;
  addBackdrop();
  // The menu has to exist before addSwitches and addSpeed, which put their items into it.
  menu = engine::Menu::create();
  menu->setPosition(0, 0);
  addChild(menu, kMenuZ);
  auto back = engine::ImageMenuItem::create(assets::kLevelBackPng, assets::kLevelBackSelPng,
                                            [this](engine::MenuItem*) { goHome(); });
  back->setPosition(ButtonLayout::kOptionsBack);
  menu->addItem(back);
  addSwitches();
  addSpeed();
  keys = KeyButtons::create();
  // The screen still works without the key buttons, which is why onBackKey tests the pointer
  // again.
  if (keys) addChild(keys, kMenuZ);
  setBackKeyEnabled(true);
  return true;
}

void OptionsScene::addBackdrop() {
  auto backdrop = engine::Sprite::create(assets::kHomeBg1Jpg);
  backdrop->setPosition(480, 320);
  backdrop->setFillsBands(true);
  addChild(backdrop, kBackdropZ);
  auto shade = engine::ColorLayer::create(kShade, {960, 640});
  // Set as on the backdrop, so that bands beside a picture that keeps its shape are darkened along
  // with it.
  shade->setFillsBands(true);
  addChild(shade, kShadeZ);
  auto title = engine::Sprite::create(assets::kOptionsTitlePng);
  title->setPosition(kTitleAt);
  addChild(title, kTitleZ);
}

void OptionsScene::addSwitches() {
  const auto add = [this](const char* on, const char* off, Vec2 at, bool checked,
                          const char* caption, std::function<void(bool)> changed) {
    // The caption is a child of the layer while the switch belongs to the menu; with the menu at
    // 0, 0 the same coordinates serve both. A switch at y 300 gets its caption at y 238.
    MenuCaption::add(*this, caption, at + kCaptionBelow);
    return MenuSwitch::add(*menu, on, off, at, checked, std::move(changed));
  };
  soundBox = add(assets::kButtonSoundPng, assets::kButtonSoundSelPng, ButtonLayout::kOptionsSound,
                 sound().effectEnabled(), "SOUND", SettingSwitches::effects);
  musicBox = add(assets::kButtonMusicPng, assets::kButtonMusicSelPng, ButtonLayout::kOptionsMusic,
                 sound().musicEnabled(), "MUSIC", SettingSwitches::music);
  shapeBox = add(assets::kButtonRatioPng, assets::kButtonRatioSelPng, ButtonLayout::kOptionsShape,
                 ScreenShape::keepsProportions(), "KEEP SHAPE", SettingSwitches::shape);
  // This switch and the three after it store their flag in GameOptions and then call the click
  // themselves; the three above hand the whole change to SettingSwitches.
  vibrationBox =
      add(assets::kButtonVibratePng, assets::kButtonVibrateSelPng, ButtonLayout::kOptionsVibration,
          GameOptions::vibration(), "VIBRATION", [](bool on) {
            GameOptions::setVibration(on);
            SettingSwitches::click();
          });
  handsBox = add(assets::kButtonHandsPng, assets::kButtonHandsSelPng, ButtonLayout::kOptionsHands,
                 GameOptions::swappedHands(), "SWAP HANDS", [](bool on) {
                   GameOptions::setSwappedHands(on);
                   SettingSwitches::click();
                 });
  holdFireBox =
      add(assets::kButtonHoldfirePng, assets::kButtonHoldfireSelPng, ButtonLayout::kOptionsHoldFire,
          GameOptions::holdToFire(), "HOLD TO FIRE", [](bool on) {
            GameOptions::setHoldToFire(on);
            SettingSwitches::click();
          });
  flashesBox =
      add(assets::kButtonFlashesPng, assets::kButtonFlashesSelPng, ButtonLayout::kOptionsFlashes,
          GameOptions::fewerFlashes(), "FEWER FLASHES", [](bool on) {
            GameOptions::setFewerFlashes(on);
            SettingSwitches::click();
          });
}

void OptionsScene::addSpeed() {
  speedButton = engine::ImageMenuItem::create(assets::kButtonSpeedPng, assets::kButtonSpeedSelPng,
                                              [this](engine::MenuItem*) { onSpeed(); });
  speedButton->setPosition(ButtonLayout::kOptionsSpeed);
  menu->addItem(speedButton);
  const engine::Size size = speedButton->contentSize();
  // Right of the gauge drawn on the button's left.
  speedLabel = engine::BitmapLabel::create("", assets::kHobo32Fnt);
  // Measured in the button's own space, as the label is its child: on a button 200 by 80 it sits
  // at 124, 44.
  speedLabel->setPosition(size.width * 0.62f, size.height / 2 + 4);
  speedLabel->setScale(kSpeedTextScale);
  speedButton->addChild(speedLabel);
  MenuCaption::add(*this, "GAME SPEED", ButtonLayout::kOptionsSpeed + kCaptionBelow);
  // The label was created empty and gets its first text here.
  showSpeed(GameOptions::gameSpeed());
}

void OptionsScene::onSpeed() {
  // Steps on from the stored speed rather than from the label's text; the result is then both
  // stored and shown.
  const int next = GameOptions::nextSpeed(GameOptions::gameSpeed());
  GameOptions::setGameSpeed(next);
  showSpeed(next);
  SettingSwitches::click();
}

void OptionsScene::showSpeed(int percent) {
  speedLabel->setText(std::to_string(percent) + "%");
}

void OptionsScene::onBackKey() {
  // While an action waits for its key, Back only ends that wait and the screen stays; the next
  // press goes home.
  if (keys && keys->cancel()) return;
  goHome();
}

// A key choice still waiting when the Back button is tapped is not cancelled here but by
// KeyButtons::onExit, as the screen goes.
void OptionsScene::goHome() {
  SettingSwitches::click();
  engine::Engine::get().replaceScene(HomeScene::scene(), kFadeSeconds);
}
