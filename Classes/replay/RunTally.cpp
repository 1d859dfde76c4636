/*
 * Records finished runs by polling. attach hooks watch to the engine's steps; watch notes the
 * starting counts when a new run appears and stores one entry when that run is over. The step
 * listener holds a bare this, so the tally must live as long as the engine keeps stepping.
 */
#include "replay/RunTally.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "replay/ScreenLayer.h"
#include "replay/StateHash.h"
#include "run/SurviveScene.h"

RunTally::RunTally(engine::Engine& engine) : engine_(engine) {}

RunTally::~RunTally() = default;

void RunTally::attach() {
  engine_.addStepListener([this] { watch(); });
}

void RunTally::watch() {
  SurviveScene* run = ScreenLayer::of<SurviveScene>(engine_.runningScene());
  if (!run) {
    // Paused runs stay watched; a run left for another screen is dropped.
    if (engine_.screenCount() <= 1) current_ = nullptr;
    return;
  }
  if (run != current_.get()) {
    current_ = engine::RefPtr<SurviveScene>(run);
    counted_ = false;
    // The coin count starts from the player's balance, so only the difference belongs to the run:
    // 120 at the start and 150 at the end count as 30.
    startCoins_ = run->coinCount;
    startBosses_ = run->bossKills;
  }
  // The over state lasts for many steps; counted_ limits it to one entry.
  if (counted_ || run->playState != SurviveScene::kOver) return;
  counted_ = true;
  runs_.push_back({run->stageNumber, run->runScore, run->coinCount - startCoins_,
                   run->bossKills - startBosses_,
                   static_cast<int>(std::lround(run->timeScale() * 100)), StateHash::of(engine_)});
}

nlohmann::json RunTally::summary() const {
  // An explicit array, so that no runs gives [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const Run& r : runs_)
    list.push_back({{"stage", r.stage},
                    {"score", r.score},
                    {"coins", r.coins},
                    {"bosses_killed", r.bosses},
                    {"speed", r.speed},
                    {"assisted", r.speed < 100},
                    {"state_hash", StateHash::text(r.hash)}});
  return {{"version", KORVATH_VERSION},
          {"steps", engine_.stepCount()},
          {"runs_finished", runs_.size()},
          {"runs", list},
          {"state_hash", StateHash::text(StateHash::of(engine_))}};
}
