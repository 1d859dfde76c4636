#include "server/ClaimCheck.h"

namespace scores {

std::optional<std::string> ClaimCheck::refusal(const ReplayOutcome& outcome,
                                               const PostedRun& claim) {
  // A replay that could not run says nothing about the run; the player hears no more than that.
  if (!outcome.replayed) return "the recording could not be replayed";
  if (outcome.results.empty()) return "the run does not reach its game over";
  if (outcome.results.size() > 1) return "the recording holds more than one run";
  const RunResult& result = outcome.results.front();
  if (result.stage != claim.stage) return "the replay plays another stage than the claimed one";
  if (result.score != claim.score) return "the replay does not reach the claimed score";
  if (result.coins != claim.coins) return "the replay does not end with the claimed coins";
  return std::nullopt;
}

}  // namespace scores
