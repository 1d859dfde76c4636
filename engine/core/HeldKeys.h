#pragma once
// The keys that are down, as their events tell. A key that goes down again while it is still
// down (the same key from a second device, a pad's button beside the keyboard's) is no new
// press, so a key held when a screen or panel appears does nothing there until it is let go.

#include <set>

#include "engine/core/Backend.h"

namespace engine {

class HeldKeys {
 public:
  // False for a key going down while it is down, and for the release of a key that is not
  // (its press was forgotten): neither is a screen's business. Every other event passes; the
  // loss of the keyboard focus forgets the keys, whose releases go to another window.
  bool fresh(const InputEvent& event);

 private:
  std::set<Key> down_;
};

}  // namespace engine
