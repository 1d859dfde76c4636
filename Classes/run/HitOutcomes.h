#pragma once
// What the hits of the sweeps do: hurting the hero (with its guards), setting the lives and
// ending the run at none, scoring a killed enemy, and the end of the transformation.

class Enemy;
class SurviveScene;

class HitOutcomes {
 public:
  explicit HitOutcomes(SurviveScene& scene) : scene_(scene) {}
  void heroOnDamage(float damage);
  void setLife(int value);
  void enemyDie(Enemy& enemy);
  // Ends the transformation.
  void free();

 private:
  SurviveScene& scene_;
};
