#pragma once
// The run's collision sweeps, once a frame in this order: shots against the hero and against
// each other, enemies against the hero and the shots, coins, health pickups, the
// transformation pickup, then the rocket. Each walks its list by index and removes at once
// (out of the list and off the field) what a hit or the camera leaves behind.

#include <cstddef>

#include "actors/Enemy.h"

class SurviveScene;

class RunSweeps {
 public:
  explicit RunSweeps(SurviveScene& scene) : scene_(scene) {}
  void updateBullet();
  void updateEnemies();
  void updateCoins();
  void updateBlood();
  void updateItem();
  void updateRocket();

 private:
  void removeBullet(size_t index);
  // Shot-against-shot: removes every shot of another side inside shot `index`'s box; true
  // when there was one. Indices of the removed shots below `index` shift it down.
  bool clashShots(size_t& index);
  // Tests the shots against enemy `e`; true when one of them killed it.
  bool shootEnemy(Enemy& e);
  void touchEnemy(Enemy& e);
  SurviveScene& scene_;
};
