#pragma once
// The walking robot: walks left at 60 px/s and, every 2 s, shoots a shot aimed ahead of the
// hero when he is at least 40 px behind it.

#include "actors/Enemy.h"

class Robot : public Enemy {
 public:
  static engine::RefPtr<Robot> create();
  bool init() override;
  void update(float dt) override;
  void go() override;
  void die() override;
  void attack();

 protected:
  Robot() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
