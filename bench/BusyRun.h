#pragma once
// A Vivo-stage run at its busiest: on top of the running hero (and his trail), a field of
// enemies of every walking and flying kind, hero and enemy shots, coins, particle emitters
// and the boss, all placed ahead of the hero, `load` times the base counts. fill() puts the
// field back after the steps have thinned it out (hits, pickups, shots leaving).

#include "harness/Harness.h"
#include "run/SurviveScene.h"

class BusyRun {
 public:
  static constexpr int kEnemies = 30;
  static constexpr int kShots = 40;  // half the hero's, half the enemies'
  static constexpr int kCoins = 40;
  static constexpr int kEmitters = 4;

  explicit BusyRun(int load);
  // Clears whatever the last fill left and puts a fresh field around the hero.
  void fill();
  engine::Engine& engine() { return harness_.engine(); }
  SurviveScene& run() { return *run_; }

 private:
  void clear();

  harness::Harness harness_;
  SurviveScene* run_ = nullptr;
  int load_;
  std::vector<engine::RefPtr<engine::Node>> emitters_;
};
