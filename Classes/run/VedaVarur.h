#pragma once
// The Vedu stage: its own sheets, background, enemy mix (the only stage with Satthu) and
// boss; the retry goes back to stage select, where a new start costs MP.

#include "run/SurviveScene.h"

class VedaVarur : public SurviveScene {
 public:
  static engine::RefPtr<engine::Scene> scene();
  static engine::RefPtr<VedaVarur> create();

  void preLoad() override;
  void initBackground() override;
  void tryAgain() override;
  void genBoss() override;
  void genRobot() override;
  void submitScore() override;

 protected:
  VedaVarur() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
