#pragma once
// The end of a run at no lives: "GAME OVER" grows and fades, the field is cleared, the buttons
// go, and 3 s later the result panel shows, or, after a good run and three times in ten, the
// bonus card game first.

class SurviveScene;

class RunEnding {
 public:
  explicit RunEnding(SurviveScene& scene) : scene_(scene) {}
  void gameOver();

 private:
  void showTitle();
  void offerBonusOrPanel();
  SurviveScene& scene_;
};
