#pragma once
// The robots that stay where the spawner put them and shoot a big two-way shot every 2.5 s;
// shot, they vanish at once. The concrete robots differ only in their look.

#include "actors/Enemy.h"

class StandingShooter : public Enemy {
 public:
  struct Look {
    const char* sheet;
    const char* sprite;
    const char* idle;
    const char* attack;
  };

  void update(float dt) override;
  void die() override;
  void attack();
  // Back to the idle look after a shot.
  void free();

 protected:
  explicit StandingShooter(const Look& look) : look_(look) {}
  // The shared set-up, after the base's; false when that fails.
  bool init() override;

 private:
  const Look& look_;
};
