#pragma once
// The run going forward: its start at the first touch, and the per-frame step that spawns by
// distance, steers the hero by the held jump button, scrolls the background, follows the hero
// with the camera, sweeps the field and marks the score milestones and a new best.

class SurviveScene;

class RunProgress {
 public:
  explicit RunProgress(SurviveScene& scene) : scene_(scene) {}
  void start();
  void step(float dt);

 private:
  void checkMilestone();
  void checkBestScore();
  void moveMarkerAhead();
  SurviveScene& scene_;
};
