/*
 * Builds the home screen: first-launch save data, an animated backdrop, a menu with two buttons
 * and three switches, a hidden bonus layer and the advertising calls. init runs these steps in
 * order, with the save data set up before anything is drawn. The two buttons build the next scene
 * and pass it to leaveFor, which clicks and fades over to it; the back key ends the engine.
 */
#include "menus/HomeScene.h"

#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "menus/LevelScene.h"
#include "menus/MenuSwitch.h"
#include "menus/OptionsScene.h"
#include "menus/SettingSwitches.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"
#include "services/GameSound.h"
#include "services/Global.h"
#include "services/HostActivity.h"
#include "services/SaveKeys.h"
#include "services/ScreenShape.h"

using engine::Act;
using engine::RefPtr;
using engine::Sprite;

namespace {

// Screen z orders.
constexpr int kBackdropZ = 2;
constexpr int kTitleZ = 3;
constexpr int kMenuZ = 6;
constexpr int kBonusZ = 10;
constexpr int kStartingMana = 15;
constexpr float kFadeSeconds = 0.5f;

GameSound& sound() {
  return *GameSound::sharedGameSound();
}

// The picture is already in the parent when it is returned, so callers can go on to set its
// anchor, rotation or actions.
RefPtr<Sprite> addPicture(engine::Node& parent, const char* file, engine::Vec2 at, int z) {
  auto picture = Sprite::create(file);
  picture->setPosition(at);
  parent.addChild(picture, z);
  return picture;
}

}  // namespace

RefPtr<engine::Scene> HomeScene::scene() {
  auto scene = engine::Scene::create();
  // If the layer cannot be made, the caller still gets a scene, only an empty one.
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

RefPtr<HomeScene> HomeScene::create() {
  return engine::makeRef<HomeScene>();
}

bool HomeScene::init() {
  if (!Layer::init()) return false;
  Global::sharedGlobal()->setup();
  initData();
  initBackground();
  setBackKeyEnabled(true);
  askForAdvertising();
  return true;
}

// Gives the starting 15 mana once. The flag is saved along with it, so later visits return at the
// first line and leave the player's current mana alone.
void HomeScene::initData() {
  if (SaveKeys::read(SaveKeys::kFirstTimePlayGame)) return;
  SaveKeys::write(SaveKeys::kFirstTimePlayGame, true);
  SaveKeys::write(SaveKeys::kCurrentMana, kStartingMana);
  SaveKeys::flush();
}

void HomeScene::initBackground() {
  addPicture(*this, assets::kHomeBg1Jpg, {480, 320}, kBackdropZ)->setFillsBands(true);

  auto hill = addPicture(*this, assets::kHomeBg2Png, {300, 0}, kTitleZ);
  // Anchored at the middle of its lower edge, the hill swells upwards and sideways while its foot
  // stays at y 0.
  hill->setAnchor({0.5f, 0});
  hill->runAction(
      Act::repeatForever(Act::sequence({Act::scaleTo(1.0f, 1.0f), Act::scaleTo(1.5f, 1.02f)})));

  auto title = addPicture(*this, assets::kHomeTextPng, {755, 550}, kTitleZ);
  // Starting at -1 makes the swing even about level: +2 brings it to 1 and -2 back to -1. The two
  // relative turns cancel out, so the title does not drift however long the loop runs.
  title->setRotation(-1);
  title->runAction(
      Act::repeatForever(Act::sequence({Act::rotateBy(1.5f, 2), Act::rotateBy(1.5f, -2)})));

  menu = engine::Menu::create();
  // With the menu at the origin, the ButtonLayout positions serve directly as screen positions,
  // which is also where AutoPlayer taps for play.
  menu->setPosition(0, 0);
  addChild(menu, kMenuZ);
  auto play =
      engine::ImageMenuItem::create(assets::kButtonHomePlayPng, assets::kButtonHomePlaySelPng,
                                    [this](engine::MenuItem*) { onSurvive(); });
  play->setPosition(ButtonLayout::kPlay);
  menu->addItem(play);
  auto options =
      engine::ImageMenuItem::create(assets::kButtonOptionsPng, assets::kButtonOptionsSelPng,
                                    [this](engine::MenuItem*) { onOptions(); });
  options->setPosition(ButtonLayout::kOptions);
  menu->addItem(options);

  // Every visit to the home screen turns the sound back on, so both switches start checked.
  sound().unMute();
  // A finger's width apart: each switch's touch area is the game's least one (GameApplication).
  proportionsBox = MenuSwitch::add(*menu, assets::kButtonRatioPng, assets::kButtonRatioSelPng,
                                   ButtonLayout::kShape, ScreenShape::keepsProportions(),
                                   SettingSwitches::shape);
  soundBox =
      MenuSwitch::add(*menu, assets::kButtonSoundPng, assets::kButtonSoundSelPng,
                      ButtonLayout::kSound, sound().effectEnabled(), SettingSwitches::effects);
  musicBox = MenuSwitch::add(*menu, assets::kButtonMusicPng, assets::kButtonMusicSelPng,
                             ButtonLayout::kMusic, sound().musicEnabled(), SettingSwitches::music);
  sound().playMusicBackground(assets::kHomeMp3);
  // Built with the screen, hidden; nothing here shows it.
  bonusLayer = OTTLayer::create();
  // bonusLayer stays null if it could not be made, so code that uses it has to test it first, as
  // AutoPlayer::playHome does. Its z of 10 puts it over the menu at 6.
  if (bonusLayer) {
    bonusLayer->setPosition(0, 0);
    addChild(bonusLayer, kBonusZ);
  }
}

// Runs once for each home screen built, not once per launch. Each call also takes one number from
// the engine's random generator, which shifts what later users of that generator draw.
void HomeScene::askForAdvertising() {
  HostActivity::showAdv();
  // A full-screen advertisement on one build in three.
  if (engine::Engine::get().random().uniform(3) == 0) HostActivity::showFullAdv();
}

void HomeScene::onSurvive() {
  leaveFor(LevelScene::scene());
}

void HomeScene::onOptions() {
  leaveFor(OptionsScene::scene());
}

// `next` is already built when this is called, so the work of making the new screen comes before
// the click and the half-second fade.
void HomeScene::leaveFor(const RefPtr<engine::Scene>& next) {
  SettingSwitches::click();
  engine::Engine::get().replaceScene(next, kFadeSeconds);
}

void HomeScene::onBackKey() {
  engine::Engine::get().end();
}
