#pragma once
// The kill counter and the waves: what each kill by a shot brings (the boss, a health pickup,
// the transformation pickup, a faster run) and the next wave that a boss kill opens.

class SurviveScene;

class RunWaves {
 public:
  explicit RunWaves(SurviveScene& scene) : scene_(scene) {}
  void setKill(int count);
  void setLevel(int value);

 private:
  SurviveScene& scene_;
};
