#pragma once
// The first stage's flyer, in one of three looks: two fast unarmed saucers and a slow armed
// gas bag that shoots a big two-way shot every 2.5 s.

#include "actors/Enemy.h"

class RobotBay1 : public Enemy {
 public:
  static engine::RefPtr<RobotBay1> create();
  bool init() override;
  void update(float dt) override;
  void go() override;
  void die() override;
  void attack();
  void free();

  int variant = 0;
  bool armed = false;

 protected:
  RobotBay1() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
