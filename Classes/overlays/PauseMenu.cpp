/*
 * Builds the pause layer and carries out its three choices. sceneWithLevel wraps a new layer in a
 * scene, and init fills it from back to front: black backing, scenery, title, hero, menu. The
 * constructor stores the stage number before init runs, because it picks the scenery there and
 * later the stage that restart begins. Resume pops this scene, while the other two buttons replace
 * it with a fade.
 */
#include "overlays/PauseMenu.h"

#include "actors/Korvath.h"
#include "engine/core/ColorLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/Sprite.h"
#include "menus/HomeScene.h"
#include "run/StageScenes.h"
#include "scenery/DuveDuriduzeda.h"
#include "scenery/VidevoBackground.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"

using engine::ImageMenuItem;
using engine::RefPtr;

namespace {

// Used by restart and quitButtonPressed; resuming pops the scene with no fade.
constexpr float kFadeSeconds = 0.5f;
constexpr float kItemPadding = 40;
constexpr float kMenuBelowCentre = 60;

void playButtonSound() {
  GameSound::sharedGameSound()->playEffectSound(assets::kButtonMp3);
}

// The stage's scenery, scrolling by itself.
RefPtr<SurviceBackground> makeBackground(int level) {
  // Held as the base type so that each branch can assign its own class. Level 1 and level 2 are
  // matched exactly; 3 and any other number take the last branch.
  RefPtr<SurviceBackground> background;
  if (level == 1)
    background = SurviceBackground::create();
  else if (level == 2)
    background = VidevoBackground::create();
  else
    background = DuveDuriduzeda::create();
  // A failed create gives null, which is passed on; initBackground then adds nothing and the black
  // backing shows.
  if (background) background->autoRun();
  return background;
}

}  // namespace

RefPtr<engine::Scene> PauseMenu::sceneWithLevel(int level) {
  auto scene = engine::Scene::create();
  // If no layer could be made, the caller still gets a scene, only an empty one.
  if (auto layer = engine::makeRef<PauseMenu>(level)) scene->addChild(layer);
  return scene;
}

PauseMenu::PauseMenu(int level) : pausedStage(level) {}

bool PauseMenu::init() {
  // A layer whose own set-up fails stays empty rather than vanishing from the pushed scene.
  if (!Layer::init()) return true;
  setBackKeyEnabled(true);
  addChild(engine::ColorLayer::create({0, 0, 0, 255}, {960, 640}));
  initBackground();
  auto title = engine::Sprite::create(assets::kPausetPng);
  title->setPosition(480, 520);
  addChild(title);
  initHero();
  initMenu();
  return true;
}

void PauseMenu::initBackground() {
  stageBackground = makeBackground(pausedStage);
  if (stageBackground) addChild(stageBackground);
}

void PauseMenu::initHero() {
  // An ornament: it flies on the spot with its cloud and takes no per-frame step.
  auto hero = Korvath::create();
  if (!hero) return;
  hero->setPosition(240, 480);
  hero->motionState = Korvath::kRising;
  hero->free();
  addChild(hero);
}

void PauseMenu::initMenu() {
  menu = engine::Menu::create();
  // The callbacks hold a bare this, so the menu must not outlive the layer that owns it.
  menu->addItem(ImageMenuItem::create(assets::kButtonResumePng, assets::kButtonResumeSelPng,
                                      [this](engine::MenuItem*) { resumeButtonPressed(); }));
  menu->addItem(ImageMenuItem::create(assets::kButtonTryagainPng, assets::kButtonTryagainSelPng,
                                      [this](engine::MenuItem*) { restart(); }));
  menu->addItem(ImageMenuItem::create(assets::kButtonMainmenuPng, assets::kButtonMainmenuSelPng,
                                      [this](engine::MenuItem*) { quitButtonPressed(); }));
  menu->alignItemsVertically(kItemPadding);
  const engine::Size screen = engine::Engine::get().designSize();
  // The offset is taken from half the height: on a 640 px high design the menu sits at 320 - 60 =
  // 260.
  menu->setPosition(screen.width / 2, screen.height / 2 - kMenuBelowCentre);
  addChild(menu);
}

void PauseMenu::resumeButtonPressed() {
  engine::Engine& engine = engine::Engine::get();
  // Popping the last screen would close the game: with no run beneath, resume goes home.
  if (engine.screenCount() < 2) {
    // quitButtonPressed plays the button sound itself, so returning here keeps it from playing
    // twice.
    quitButtonPressed();
    return;
  }
  playButtonSound();
  engine.popScene();
}

void PauseMenu::restart() {
  engine::Engine::get().replaceScene(StageScenes::forStage(pausedStage), kFadeSeconds);
  playButtonSound();
}

void PauseMenu::quitButtonPressed() {
  engine::Engine::get().replaceScene(HomeScene::scene(), kFadeSeconds);
  playButtonSound();
}

void PauseMenu::onBackKey() {
  resumeButtonPressed();
}
