#pragma once
// Whether a recording's saved state is one the game can reach: every value the game keeps
// has its type and its range (upgrade levels, MP within the maximum of its level, no
// negative coins or counters). A state outside them would give a run a start no player can
// have, so such a recording is refused rather than played.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace scores {

class SavedStateCheck {
 public:
  // The first key holding a value the game cannot reach, or nothing when all are fine. Keys
  // the game does not keep are left alone: they do not change how a run plays.
  static std::optional<std::string> unreachableKey(const nlohmann::json& store);
};

}  // namespace scores
