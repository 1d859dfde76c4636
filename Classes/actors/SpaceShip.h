#pragma once
// The spaceship, small or big: hops slowly left and shoots a two-way shot every 2.5 s; shot
// down, it falls smoking.

#include "actors/HoppingFlyer.h"

class SpaceShip : public HoppingFlyer {
 public:
  static engine::RefPtr<SpaceShip> create();
  bool init() override;
  void die() override;
  void attack() override;
  // Back to the idle look after a shot.
  void free();

 protected:
  SpaceShip() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
