#pragma once
// Builds a run scene, frozen and waiting for the first touch: in order, the stage's sheets, the
// touch handling, the lists, the saved scores, the play layer, the stage's background, the hero
// and the run's numbers, the milestone line, the buttons, the wave label, the status line, the
// per-frame step, the flashes, the transformation pickup and the rocket, then the music.

class SurviveScene;

class RunSetup {
 public:
  explicit RunSetup(SurviveScene& scene) : scene_(scene) {}
  void build();
  void addHero();

 private:
  void addMarkerLine();
  void addWaveLabel();
  void addFlashes();
  void addItems();
  SurviveScene& scene_;
};
