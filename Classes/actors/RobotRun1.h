#pragma once
// The jumping robot: ten hops 2000 px to the left; never shoots. Shot down, it drops smoking
// to the ground.

#include "actors/Enemy.h"

class RobotRun1 : public Enemy {
 public:
  static engine::RefPtr<RobotRun1> create();
  bool init() override;
  void go() override;
  void die() override;

 protected:
  RobotRun1() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
