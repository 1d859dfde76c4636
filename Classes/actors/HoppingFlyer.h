#pragma once
// The flyers that hop 2000 px to the left at their own speed and, when armed, shoot on their
// timer: the first stage's saucers and gas bag, and the spaceships.

#include "actors/Enemy.h"

class HoppingFlyer : public Enemy {
 public:
  void update(float dt) override;
  // Four hops of 50 to 80 px over 2000 px at `speed`.
  void go() override;
  virtual void attack() = 0;

  int variant = 0;
  bool armed = false;

 protected:
  HoppingFlyer() = default;
};
