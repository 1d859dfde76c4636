#pragma once
// Base of every object on a run that the hero can touch other than shots: regular enemies,
// the fire block, bosses and pickups. Holds the fields the run scene's collision rules read,
// the hit tests and the reaction to damage (red flash, half a second of immunity, death at
// zero hit points). The visible part is the `body` child that each subclass creates.

#include <string>

#include "engine/core/Sprite.h"

class Enemy : public engine::Sprite {
 public:
  // kind values.
  static constexpr int kRegular = 1;
  static constexpr int kCoin = 2;
  static constexpr int kBlock = 3;
  static constexpr int kHealth = 4;
  static constexpr int kBoss = 5;
  // side values.
  static constexpr int kHeroSide = 1;
  static constexpr int kEnemySide = 3;
  // state values.
  static constexpr int kActive = 5;
  static constexpr int kHurt = 4;
  static constexpr int kDying = 2;

  // The shared values, and the per-frame step scheduled every frame.
  bool init() override;
  void update(float dt) override;

  // Applies a hit: hp drops (truncated toward zero), a red flash with 0.5 s of immunity,
  // and die() when nothing is left.
  virtual void onAttackWithDamage(float damage);
  // The entrance movement; nothing in the base.
  virtual void go();
  virtual void die();

  // Ends the hurt flash; also stops every action of the enemy, movement included.
  void resetColor();
  void runState(const std::string& name);
  void hide();
  bool isOverMe(engine::Vec2 point) const;
  bool isOverMe(engine::Vec2 point, engine::Size size) const;

  engine::RefPtr<engine::Sprite> body;
  int hp = 0;
  int contactDamage = 0;
  float attackInterval = 0;
  float attackTimer = 0;
  engine::Size hitSize;
  int score = 0;
  int side = 0;
  int kind = 0;
  int state = 0;
  int speed = 0;
  std::string document;

 protected:
  Enemy() = default;
  // Creates `body` from `sheet`/`sprite` of `document` at (0, 0), plays `animation`, adds it.
  void makeBody(const char* sheet, const char* sprite, const char* animation);
};
