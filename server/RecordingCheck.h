#pragma once
// What a posted recording must be before it is worth replaying: a recording of this game's
// version that starts on a run screen (the claimed stage's), ends with its end line (the reader
// itself refuses more than ten simulated hours), and starts from a saved state the game can reach.
// Cheap: nothing is played here.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ReplayFile.h"

namespace scores {

class RecordingCheck {
 public:
  // The recording read back, or nothing with `reason` saying what is wrong with it.
  static std::optional<engine::ReplayFile> read(std::string_view text, int claimedStage,
                                                std::string& reason);
};

}  // namespace scores
