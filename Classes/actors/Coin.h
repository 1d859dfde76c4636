#pragma once
// A coin waiting on the run. One in forty is a magnet coin, which gives the hero the magnet;
// while the magnet is on, the run scene hands ordinary coins the hero's position each frame
// and they fly toward it.

#include "actors/Enemy.h"

class Coin : public Enemy {
 public:
  // coinType values.
  static constexpr int kOrdinary = 0;
  static constexpr int kMagnet = 1;

  static engine::RefPtr<Coin> create();
  bool init() override;
  // The base step, then one step of the flight toward `homingTarget`.
  void update(float dt) override;
  void die() override;
  // A new target starts (or redirects) the flight; the current one changes nothing.
  void moveTo(engine::Vec2 point);

  int coinType = kOrdinary;
  bool homing = false;
  engine::Vec2 homingTarget;

 protected:
  Coin() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
