#pragma once
// The fire block of the first stage: stands still, cannot be shot and burns the hero by 3 on
// every touch. A touch (die()) disarms it for a tenth of a second.

#include "actors/Enemy.h"

class EnemyBlock : public Enemy {
 public:
  static engine::RefPtr<EnemyBlock> create();
  bool init() override;
  void update(float dt) override;
  void die() override;

 protected:
  EnemyBlock() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
