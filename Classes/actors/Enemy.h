#pragma once
// Base of every object on a run that the hero can touch other than shots: regular enemies,
// the fire block, bosses and pickups. Holds the fields the run scene's collision rules read,
// the hit tests and the reaction to damage (red flash, half a second of immunity, death at
// zero hit points). The visible part is the `body` child that each subclass creates.

#include <functional>
#include <string>

#include "engine/core/Sprite.h"

class SurviveScene;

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
  // The run scene this enemy plays in (the parent of its parent), or nullptr off a run.
  SurviveScene* runScene() const;
  // Where the enemy's shots leave from: just ahead of its middle, a little up.
  engine::Vec2 muzzle() const;
  // The shooters' timer: counts down while active; true when it has run out, and then it
  // has restarted at `attackInterval`.
  bool attackDue(float dt);
  // The two-way shooters' attack, only with the hero at least 100 px behind: plays
  // `animation`, runs `free` after `freeAfter` s and fires a shot (a BulletTower2 when
  // `bigShot`) from just ahead of the enemy toward the hero.
  void attackTwoWay(const char* animation, float freeAfter, std::function<void()> free,
                    bool bigShot);
  // A trail of smoke from the enemy, its particles left behind in the world.
  void addSmoke(engine::Vec2 at, float scale = 1);
  // The enemy vanishes at once (its body is detached; the node stays until the scene drops it).
  void burst();
  // The shot-down fall: smoke, the body stops and tilts, and the enemy sinks to `groundY`.
  void crash(float groundY);
};
