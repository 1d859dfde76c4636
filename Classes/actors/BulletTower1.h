#pragma once
// The regular enemies' aimed shot. The shooter places it and sets `velocity` with one of the
// two aim rules, which both bring the shot to the hero's height on a line just ahead of him.

#include "actors/Bullet.h"

class BulletTower1 : public Bullet {
 public:
  static engine::RefPtr<BulletTower1> create();
  bool init() override;
  void update(float dt) override;
  // Spent, and no longer seen.
  void die() override;

  // Places the shot at `from` and sends it left at 300 px/s, reaching the hero's height on
  // the line x = hero.x + 220.
  void launchLeftward(engine::Vec2 from, engine::Vec2 hero);
  // Places the shot at `from` and sends it at 400 px/s toward the line x = hero.x + 240,
  // reaching the hero's height there.
  void launchTwoWay(engine::Vec2 from, engine::Vec2 hero);

 protected:
  BulletTower1() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
