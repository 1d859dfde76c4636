#pragma once
// The bosses' aimed shot: the boss places it and sets `velocity`; it flies straight on.

#include "actors/Bullet.h"

class VivoBullet : public Bullet {
 public:
  static engine::RefPtr<VivoBullet> create();
  bool init() override;
  void update(float dt) override;

 protected:
  VivoBullet() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
