#pragma once
// The home screen: animated title, the play button to stage select, the effects and music
// switches, the screen-shape switch (the picture keeps the game's proportions) and the way to
// the options screen. Every build counts itself, does the first-run set-up, unmutes the game
// and asks the host for advertising. The device Back key ends the game.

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
  // Options button: opens the options screen.
  void onOptions();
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
  // Plays the click and fades over to `next`.
  static void leaveFor(const engine::RefPtr<engine::Scene>& next);
};
