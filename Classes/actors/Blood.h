#pragma once
// The health pickup: stands still where the spawner put it until the hero takes it.

#include "actors/Enemy.h"

class Blood : public Enemy {
 public:
  static engine::RefPtr<Blood> create();
  bool init() override;

 protected:
  Blood() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
