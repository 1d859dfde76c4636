#pragma once
// The standing assassin robot: stays where it was put and shoots a big two-way shot every
// 2.5 s.

#include "actors/StandingShooter.h"

class Satthu : public StandingShooter {
 public:
  static engine::RefPtr<Satthu> create();

 protected:
  Satthu();

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
