/*
 * Seeds the shared random source, then builds the scene of the asked stage; any number but 1 and 2
 * leads to the last one.
 */
#include "run/StageScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "run/SurviveScene.h"
#include "run/VedaVarur.h"
#include "run/VidevoScene.h"

engine::RefPtr<engine::Scene> StageScenes::forStage(int stage, std::optional<uint64_t> seed) {
  engine::Random& random = engine::Engine::get().random();
  // Tests presence, not value: a given seed of 0 is used.
  random.seed(seed ? *seed : random.next());
  if (stage == 1) return SurviveScene::scene();
  if (stage == 2) return VidevoScene::scene();
  return VedaVarur::scene();
}

const char* StageScenes::screenName(int stage) {
  if (stage == 1) return "run";
  if (stage == 2) return "videvo";
  return "vedu";
}
