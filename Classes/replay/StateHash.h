#pragma once
// A 64-bit fingerprint of the game's state: every node of the running screen (place, turn,
// scale, looks, animation frame, actions running), the run's own counters when a run is on
// screen, the saved state, and how many random draws the game has taken. Two runs of the same
// build that went the same way have the same fingerprint; one that parted shows a new one.

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

class StateHash {
 public:
  static uint64_t of(engine::Engine& engine);
  // The fingerprint as 16 hex digits.
  static std::string text(uint64_t hash);
};
