#pragma once
// The big standing robot: stays where it was put and shoots a big two-way shot every 2.5 s.

#include "actors/Enemy.h"

class RoboBig : public Enemy {
 public:
  static engine::RefPtr<RoboBig> create();
  bool init() override;
  void update(float dt) override;
  void die() override;
  void attack();
  void free();

 protected:
  RoboBig() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
