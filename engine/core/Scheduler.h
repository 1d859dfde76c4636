#pragma once
// Steps what lives in the running screen, in the order each thing became live: actions, then
// sprite animations (the action phase), then per-step callbacks, then interval callbacks that
// are due. Things made live during a walk are first stepped by the next walk of their list.
// Each gets dt times its node's time scale (Node::timeScale).

#include "engine/core/Action.h"
#include "engine/core/ScheduleList.h"
#include "engine/core/Timer.h"

namespace engine {

class Scheduler {
 public:
  // Tolerance for "this much time has passed" against float sums of 1/60.
  static constexpr float kTimeEpsilon = 1e-4f;

  void stepActions(float dt);
  void stepAnimations(float dt);
  void stepUpdates(float dt);
  void stepIntervals(float dt);
  void compact();
  void clear();

  ScheduleList<Action> actions;
  ScheduleList<Timer> animations;
  ScheduleList<Timer> updates;
  ScheduleList<Timer> intervals;
};

}  // namespace engine
