#pragma once
// The big standing robot: stays where it was put and shoots a big two-way shot every 2.5 s.

#include "actors/StandingShooter.h"

class RoboBig : public StandingShooter {
 public:
  static engine::RefPtr<RoboBig> create();

 protected:
  RoboBig();

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
