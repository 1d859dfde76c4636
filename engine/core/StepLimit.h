#pragma once
// The longest the game plays on command in one go: ten simulated hours of fixed steps. A
// recording or a frame count beyond it is refused rather than played for ever.

#include <cstdint>

namespace engine {

struct StepLimit {
  static constexpr uint64_t kMaxSteps = uint64_t{10} * 60 * 60 * 60;
};

}  // namespace engine
