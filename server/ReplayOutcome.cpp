/*
 * Turns an outcome into JSON and back, for the trip from the replaying process to the service. The
 * two functions must agree on the key names. The serviceFault flag does not travel, since the
 * service sets it on its own side.
 */
#include "server/ReplayOutcome.h"

namespace scores {

nlohmann::json ReplayOutcome::json() const {
  nlohmann::json list = nlohmann::json::array();
  for (const RunResult& r : results)
    list.push_back({{"stage", r.stage},
                    {"score", r.score},
                    {"coins", r.coins},
                    {"step", r.step},
                    {"speed", r.speed}});
  nlohmann::json out = {{"replayed", replayed}, {"results", list}, {"steps", steps}};
  if (!failure.empty()) out["failure"] = failure;
  return out;
}

ReplayOutcome ReplayOutcome::fromJson(const std::string& text) {
  ReplayOutcome outcome;
  // Parsing without exceptions gives a discarded value for bad text; the first at() on it throws
  // and lands in the catch below.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  try {
    outcome.replayed = json.at("replayed").get<bool>();
    outcome.steps = json.at("steps").get<uint64_t>();
    outcome.failure = json.value("failure", "");
    for (const auto& r : json.at("results"))
      outcome.results.push_back({r.at("stage").get<int>(), r.at("score").get<int>(),
                                 r.at("coins").get<int>(), r.at("step").get<uint64_t>(),
                                 r.at("speed").get<int>()});
  } catch (const nlohmann::json::exception&) {
    // Drops whatever was read before the error, so a half-read outcome never counts as replayed.
    outcome = {};
    outcome.failure = "the replay answered no outcome";
  }
  return outcome;
}

}  // namespace scores
