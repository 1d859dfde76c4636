#pragma once
// The screen pushed over a paused run: the stage's own scenery scrolling behind a title, the
// flying hero and three buttons. Resume (or Back) pops it and the run goes on where it
// stopped; try again starts a fresh run of the same stage; main menu goes home.

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"

class PauseMenu : public engine::Layer {
 public:
  // A new scene holding a new pause menu for stage `level` (1 Vivo, 2 Videvo, 3 Vedu).
  static engine::RefPtr<engine::Scene> sceneWithLevel(int level);
  explicit PauseMenu(int level);
  bool init() override;

  void resumeButtonPressed();
  void restart();
  void quitButtonPressed();
  void onBackKey() override;

  int pausedStage = 0;
  engine::RefPtr<engine::Layer> stageBackground;
  engine::RefPtr<engine::Menu> menu;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  void initBackground();
  void initHero();
  void initMenu();
};
