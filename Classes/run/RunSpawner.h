#pragma once
// Puts what the hero meets on the field, 1000 px or more ahead of him: the regular enemies of
// the stage tables, rows of coins, the warned rocket, health pickups, the transformation pickup
// and the boss, each in its list and in the play layer.

#include "actors/Enemy.h"
#include "engine/core/Geometry.h"

class SurviveScene;

class RunSpawner {
 public:
  explicit RunSpawner(SurviveScene& scene) : scene_(scene) {}
  // A uniform draw in [0, n).
  static int draw(int n);
  // (x, base + u) with u a fresh draw in [0, range).
  static engine::Vec2 flyerAt(float x, float base, int range);

  // Where spawned enemies enter: 1000 px ahead of the hero.
  static float spawnX(const SurviveScene& scene);
  // The boss rule: none while one is present or the hero is transformed.
  static bool bossAllowed(const SurviveScene& scene);

  // The walkers every stage shares: a RobotRun1 for a 3 or 6, a Robot half of the time for a
  // 0, 4 or 5. False for the other draws, which each stage fills itself.
  bool genWalker(int k, float x);
  // Places a spawned enemy, starts its entrance and puts it on the field.
  void addRobot(const engine::RefPtr<Enemy>& robot, engine::Vec2 at);
  void addBoss(const engine::RefPtr<Enemy>& boss);
  void genCoin();
  // The warning sign, then the rocket it warns of.
  void genEnemy();
  void addRocket();
  void genBlood();
  void genItem();

 private:
  SurviveScene& scene_;
};
