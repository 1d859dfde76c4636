#pragma once
// Something that changes a node over time. Actions belong to the node they run on and are
// stepped by the engine once per fixed step while that node is in the running screen.
// Build them with the factories of Act.
//
// Timing: an action gets its first dt in the first action phase after it was run (the same
// step when it is run from an input handler, the next step otherwise). start() is called
// right before that first dt, so "By" actions measure from where the node is then.

#include "engine/core/Scheduled.h"

namespace engine {

class Node;

class Action : public Scheduled {
 public:
  // Called when the action begins on `target` (again for each repeat).
  virtual void start(Node* target) { target_ = target; }
  // Advances by dt seconds. Returns the part of dt not used because the action finished
  // within it (0 while it runs on), so a sequence can hand it to the next action.
  virtual float step(float dt) = 0;
  virtual bool isDone() const = 0;
  // Called once when the action ends early or is removed.
  virtual void stop() {}
  // Seconds for one pass; 0 for instant actions; negative for endless ones.
  virtual float duration() const = 0;
  Node* target() const { return target_; }

 private:
  friend class Node;
  friend class Scheduler;
  Node* target_ = nullptr;
  Node* owner_ = nullptr;  // the node that runs it
  bool started_ = false;
};

}  // namespace engine
