#pragma once
// A callback the scheduler runs for a node: every step (update, sprite animation) or every
// `interval` seconds. Owned by its node; listed in the scheduler while the node is running.

#include <functional>
#include <string>

#include "engine/core/Scheduled.h"

namespace engine {

class Node;

class Timer : public Scheduled {
 public:
  Timer(Node* owner, std::string key, float interval, std::function<void(float)> fn)
      : owner_(owner), key_(std::move(key)), interval_(interval), fn_(std::move(fn)) {}

  Node* owner() const { return owner_; }
  const std::string& key() const { return key_; }
  void run(float dt) { fn_(dt); }
  // Adds dt; true when the interval is complete (within a small tolerance, so that 30 steps
  // of 1/60 s complete half a second). Then `due` holds the time it covered.
  bool elapse(float dt, float& due);

 private:
  Node* owner_;
  std::string key_;
  float interval_;
  float elapsed_ = 0;
  std::function<void(float)> fn_;
};

}  // namespace engine
