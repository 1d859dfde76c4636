#pragma once
// The Vivo stage's boss, and all the bosses' behaviour: from its first frame it keeps 600 px
// ahead of the hero at height 320, fading into view, and fires an aimed shot every 2 s. While
// the hero is transformed it holds still right in front of him in its flying pose and never
// fires. The other bosses differ only in their look, hit points and score.

#include "actors/Enemy.h"
#include "actors/Korvath.h"

class Vivo : public Enemy {
 public:
  // What tells one boss from another.
  struct Look {
    const char* sheet;
    const char* sprite;
    int hp;
    int score;
    const char* idle;
    const char* fly;
    const char* attack;
    const char* die;
  };

  static engine::RefPtr<Vivo> create();
  bool init() override;
  void update(float dt) override;
  // Back to the idle animation, while alive; runs at the end of every attack animation.
  void go() override;
  // The death show: the die animation, and the body is hidden 0.4 s later.
  void die() override;
  // Fires one shot at where the hero is now.
  void attack();

  virtual void idleStatus();
  virtual void flyStatus();
  virtual void attackStatus();
  virtual void dieStatus();

  bool engaged = false;
  bool flying = false;
  engine::RefPtr<Korvath> targetHero;

 protected:
  Vivo();
  explicit Vivo(const Look& look) : look_(look) {}

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  // Where the boss stands this frame, and the pose that goes with it.
  void place();
  Look look_;
};
