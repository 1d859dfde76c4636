#pragma once
// The bigger aimed shot: a BulletTower1 drawn twice as large and mirrored, with the same
// 30 x 30 hit box.

#include "actors/BulletTower1.h"

class BulletTower2 : public BulletTower1 {
 public:
  static engine::RefPtr<BulletTower2> create();
  bool init() override;

 protected:
  BulletTower2() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
