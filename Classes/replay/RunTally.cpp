#include "replay/RunTally.h"

#include "engine/core/Engine.h"
#include "replay/StateHash.h"
#include "run/SurviveScene.h"

namespace {

SurviveScene* runOnScreen(engine::Engine& engine) {
  engine::Scene* scene = engine.runningScene();
  if (!scene) return nullptr;
  for (const auto& child : scene->children())
    if (auto* run = dynamic_cast<SurviveScene*>(child.get())) return run;
  return nullptr;
}

}  // namespace

RunTally::RunTally(engine::Engine& engine) : engine_(engine) {}

RunTally::~RunTally() = default;

void RunTally::attach() {
  engine_.addStepListener([this] { watch(); });
}

void RunTally::watch() {
  SurviveScene* run = runOnScreen(engine_);
  if (!run) {
    // Paused runs stay watched; a run left for another screen is dropped.
    if (engine_.screenCount() <= 1) current_ = nullptr;
    return;
  }
  if (run != current_.get()) {
    current_ = engine::RefPtr<SurviveScene>(run);
    counted_ = false;
    startCoins_ = run->coinCount;
    startBosses_ = run->bossKills;
  }
  if (counted_ || run->playState != SurviveScene::kOver) return;
  counted_ = true;
  runs_.push_back({run->stageNumber, run->runScore, run->coinCount - startCoins_,
                   run->bossKills - startBosses_, StateHash::of(engine_)});
}

nlohmann::json RunTally::summary() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Run& r : runs_)
    list.push_back({{"stage", r.stage},
                    {"score", r.score},
                    {"coins", r.coins},
                    {"bosses_killed", r.bosses},
                    {"state_hash", StateHash::text(r.hash)}});
  return {{"version", KORVATH_VERSION},
          {"steps", engine_.stepCount()},
          {"runs_finished", runs_.size()},
          {"runs", list},
          {"state_hash", StateHash::text(StateHash::of(engine_))}};
}
