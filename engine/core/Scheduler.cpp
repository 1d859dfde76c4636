#include "engine/core/Scheduler.h"

#include "engine/core/Node.h"

namespace engine {

namespace {

// Runs fn for each live timer that was listed when the walk began, with its owner's time scale;
// the owner is held so that a callback removing its own node does not pull it away mid-call.
template <class Fn>
void walk(const ScheduleList<Timer>& list, Fn fn) {
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    RefPtr<Timer> timer = list.at(i);
    if (!ScheduleList<Timer>::live(timer.get())) continue;
    RefPtr<Node> keep(timer->owner());
    fn(*timer, timer->owner()->timeScale());
  }
}

}  // namespace

void Scheduler::stepActions(float dt) {
  const size_t count = actions.size();
  for (size_t i = 0; i < count; ++i) {
    RefPtr<Action> action = actions.at(i);
    if (!ScheduleList<Action>::live(action.get())) continue;
    RefPtr<Node> owner(action->owner_);
    if (!action->started_) {
      action->started_ = true;
      action->start(owner.get());
    }
    action->step(dt * owner->timeScale());
    // A callback inside may have stopped it (or all of its node's actions) already.
    if (action->isDone() && ScheduleList<Action>::live(action.get()))
      owner->forgetAction(action.get());
  }
}

void Scheduler::stepAnimations(float dt) {
  walk(animations, [dt](Timer& t, float scale) { t.run(dt * scale); });
}

void Scheduler::stepUpdates(float dt) {
  walk(updates, [dt](Timer& t, float scale) { t.run(dt * scale); });
}

void Scheduler::stepIntervals(float dt) {
  walk(intervals, [dt](Timer& t, float scale) {
    float due = 0;
    if (t.elapse(dt * scale, due)) t.run(due);
  });
}

void Scheduler::compact() {
  actions.compact();
  animations.compact();
  updates.compact();
  intervals.compact();
}

void Scheduler::clear() {
  actions.clear();
  animations.clear();
  updates.clear();
  intervals.clear();
}

}  // namespace engine
