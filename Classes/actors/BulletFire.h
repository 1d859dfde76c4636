#pragma once
// The hero's shot: flies straight right at 1200 px/s, keeping the height it was fired at.

#include "actors/Bullet.h"

class BulletFire : public Bullet {
 public:
  static engine::RefPtr<BulletFire> create();
  bool init() override;
  void update(float dt) override;

 protected:
  BulletFire() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
