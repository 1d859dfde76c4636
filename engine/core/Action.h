#pragma once
// Something that changes a node over time. Actions belong to the node they run on and are
// stepped by the engine once per fixed step while that node is in the running screen.
// Build them with the factories of Act.

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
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
  Node* target_ = nullptr;
};

}  // namespace engine
