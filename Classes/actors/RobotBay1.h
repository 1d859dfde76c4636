#pragma once
// The first stage's flyer, in one of three looks: two fast unarmed saucers and a slow armed
// gas bag that shoots a big two-way shot every 2.5 s.

#include "actors/HoppingFlyer.h"

class RobotBay1 : public HoppingFlyer {
 public:
  static engine::RefPtr<RobotBay1> create();
  bool init() override;
  void die() override;
  void attack() override;
  // Back to the idle look after a shot.
  void free();

 protected:
  RobotBay1() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
