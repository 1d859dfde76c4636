#pragma once
// Base of every shot on a run: a sprite with no picture of its own whose visible part is the
// `body` child. A shot only flies; the run scene tests and removes it.

#include <string>

#include "engine/core/Sprite.h"

class Bullet : public engine::Sprite {
 public:
  // side values.
  static constexpr int kHeroSide = 1;
  static constexpr int kEnemySide = 3;
  // state values.
  static constexpr int kFlying = 5;
  static constexpr int kSpent = 2;
  static constexpr int kDetached = 3;

  // The shared values, and the per-frame step scheduled every frame.
  bool init() override;
  void update(float dt) override;
  virtual void die();
  void remove();
  void runState(const std::string& name);
  bool isOverMe(engine::Vec2 point) const;

  engine::RefPtr<engine::Sprite> body;
  engine::Size hitSize;
  int damage = 0;
  int side = 0;
  int state = 0;
  int speed = 0;
  engine::Vec2 velocity;
  std::string document;

 protected:
  Bullet() = default;
  // A spent shot becomes detached and leaves its parent; true when that happened, and the
  // caller's step must then do nothing more.
  bool retireIfSpent();
  // The step of the aimed shots: a spent shot retires, a flying one moves by `velocity`.
  void flyByVelocity(float dt);
  // Creates `body` from `sheet`/`sprite` of `document`, plays `animation` and adds it.
  void makeBody(const char* sheet, const char* sprite, const char* animation);
};
