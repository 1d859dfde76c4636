#pragma once
// The Videvo stage: its own sheets, background, enemy mix and boss; the retry goes back to
// stage select, where a new start costs MP.

#include "run/SurviveScene.h"

class VidevoScene : public SurviveScene {
 public:
  static engine::RefPtr<engine::Scene> scene();
  static engine::RefPtr<VidevoScene> create();

  void preLoad() override;
  void initBackground() override;
  void tryAgain() override;
  void genBoss() override;
  void genRobot() override;
  void submitScore() override;

 protected:
  VidevoScene() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
