#pragma once
// Whether a replay reached what the post claims: exactly one game over, on the claimed stage,
// with the claimed score and coins.

#include <optional>
#include <string>

#include "server/ReplayOutcome.h"
#include "server/RunStore.h"

namespace scores {

class ClaimCheck {
 public:
  // Why the run is refused, or nothing when the replay shows the claim.
  static std::optional<std::string> refusal(const ReplayOutcome& outcome, const PostedRun& claim);
};

}  // namespace scores
