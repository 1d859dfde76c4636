#include "server/ReplayRun.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "host/HostShell.h"
#include "services/GameOptions.h"

namespace scores {

ReplayOutcome ReplayRun::play(const std::string& file, const std::string& resources) {
  ReplayRun run;
  std::vector<std::string> args{"--replay", file, "--headless", "--no-draw", "--mute"};
  if (!resources.empty()) args.insert(args.end(), {"--resources", resources});
  std::ostringstream out, err;
  const int status = HostShell::run(args, out, err, [&run](engine::Engine& engine) {
    run.engine_ = &engine;
    Global::sharedGlobal()->setScoreSink(&run);
    engine.addStepListener([&run, &engine] { run.outcome_.steps = engine.stepCount(); });
  });
  // The sink went with the application's services; only the outcome is left.
  run.outcome_.replayed = status == 0;
  if (status != 0) {
    std::string why = err.str();
    if (!why.empty() && why.back() == '\n') why.pop_back();
    run.outcome_.failure =
        why.empty() ? "the replay ended with code " + std::to_string(status) : why;
  }
  return run.outcome_;
}

void ReplayRun::stageScore(int stage, int score) {
  outcome_.results.push_back({stage, score, 0, engine_->stepCount(), GameOptions::gameSpeed()});
  coinsDue_ = true;
}

void ReplayRun::topCoins(int coins) {
  // The coin hook follows its stage's score hook; one on its own belongs to no run.
  if (!coinsDue_) return;
  outcome_.results.back().coins = coins;
  coinsDue_ = false;
}

}  // namespace scores
