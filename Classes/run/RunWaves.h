#pragma once
// The kill counter and the waves: what each kill by a shot brings (the boss, a health pickup,
// the transformation pickup, a faster run) and the next wave that a boss kill opens.

#include "engine/core/Geometry.h"

class SurviveScene;

class RunWaves {
 public:
  explicit RunWaves(SurviveScene& scene) : scene_(scene) {}
  void setKill(int count);
  void setLevel(int value);
  // The wave label reads "WAVE n" of the run's level, big in the middle of the screen, in
  // `color`, with its running actions stopped: the caller moves and fades it.
  void showWave(engine::Color3B color);

 private:
  SurviveScene& scene_;
};
