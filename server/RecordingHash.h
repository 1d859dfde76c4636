#pragma once
// The fingerprint that tells a recording already posted: SHA-256 of the recording as the game
// writes it (comments and blank lines, which a replay skips, dropped) without its clock line and
// with the saved state in one spelling, so that neither an annotation, nor another start time,
// nor the same state written another way makes the same play look new.

#include <string>

#include "engine/core/ReplayFile.h"

namespace scores {

class RecordingHash {
 public:
  // 64 hex digits.
  static std::string of(const engine::ReplayFile& file);
};

}  // namespace scores
