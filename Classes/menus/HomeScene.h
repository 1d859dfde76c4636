#pragma once
// The home screen: animated title, the play button to stage select, the effects and music
// switches and the screen-shape switch (the picture keeps the game's proportions). Every build
// counts itself, does the first-run set-up, unmutes the game and asks the host for
// advertising. The device Back key ends the game.

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "overlays/OTTLayer.h"
#include "services/CheckBoxMenuItem.h"

class HomeScene : public engine::Layer {
 public:
  static engine::RefPtr<engine::Scene> scene();
  static engine::RefPtr<HomeScene> create();
  bool init() override;

  // First-run values of the MP keys.
  void initData();
  // Pictures, the menu, the bonus layer and the music.
  void initBackground();
  // Play button: opens stage select.
  void onSurvive();
  // Check-box handlers: they read the state the press has just set.
  void selectSound();
  void selectMusic();
  void selectProportions();
  // Ends the application.
  void onBackKey() override;

  engine::RefPtr<engine::Menu> menu;
  engine::RefPtr<CheckBoxMenuItem> soundBox;
  engine::RefPtr<CheckBoxMenuItem> musicBox;
  // Checked: the picture keeps its proportions instead of filling the screen.
  engine::RefPtr<CheckBoxMenuItem> proportionsBox;
  // The bonus mini-game layer, built hidden; nothing here reveals it.
  engine::RefPtr<OTTLayer> bonusLayer;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  HomeScene() = default;
  void askForAdvertising();
  // A switch in the menu, checked when `on`.
  engine::RefPtr<CheckBoxMenuItem> addSwitch(const char* checked, const char* unchecked,
                                             engine::Vec2 at, bool on,
                                             void (HomeScene::*handler)());
};
