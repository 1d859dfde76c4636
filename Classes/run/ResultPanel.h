#pragma once
// The result panel at the end of a run: a dimmed layer over the still scrolling stage with the
// flying hero, the pulsing title, the retry and home buttons, the score, last score, best
// score and coin lines, and the score boards' answer when the game posts its runs. Showing it
// keeps the run's result (RunRecord).

#include "engine/core/ColorLayer.h"

class SurviveScene;

class ResultPanel {
 public:
  explicit ResultPanel(SurviveScene& scene) : scene_(scene) {}
  void show();

 private:
  void open(const engine::RefPtr<engine::ColorLayer>& panel);
  void addLines(engine::ColorLayer& panel);
  // The score boards' answer to the run's post, one line that follows it as it comes.
  void addAnswer(engine::ColorLayer& panel);
  SurviveScene& scene_;
};
