#pragma once
// The spaceship, small or big: hops slowly left and shoots a two-way shot every 2.5 s; shot
// down, it falls smoking.

#include "actors/Enemy.h"

class SpaceShip : public Enemy {
 public:
  static engine::RefPtr<SpaceShip> create();
  bool init() override;
  void update(float dt) override;
  void go() override;
  void die() override;
  void attack();
  void free();

  int variant = 0;
  bool armed = false;

 protected:
  SpaceShip() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
