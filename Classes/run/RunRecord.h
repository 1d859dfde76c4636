#pragma once
// What a finished run keeps, written when its result panel shows: a beaten best score, the
// last score, the boss count and the coin balance, then the leaderboard hooks. Nothing else
// of a run is ever saved.

class SurviveScene;

class RunRecord {
 public:
  explicit RunRecord(SurviveScene& scene) : scene_(scene) {}
  // The scores the panel shows: the first run shows its own score as the last one, and a
  // beaten best is written at once.
  void keepBest();
  void save();

 private:
  SurviveScene& scene_;
};
