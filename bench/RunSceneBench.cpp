// One frame of a running Vivo-stage run on the offscreen backend: the fixed step (the scene's
// own step, the hero, the background, actions and animations), and drawing that frame.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "harness/Harness.h"
#include "run/SurviveScene.h"

namespace {

// A run that has been going for a few seconds, the hero flying and a few shots out.
class RunningRun {
 public:
  RunningRun() {
    harness_.show(SurviveScene::scene());
    harness_.tap({480, 450});
    harness_.keyDown(engine::Key::Space);
    for (int shot = 0; shot < 5; ++shot) {
      harness_.advance(0.35f);
      harness_.keyDown(engine::Key::J);
      harness_.keyUp(engine::Key::J);
    }
  }
  harness::Harness& harness() { return harness_; }

 private:
  harness::Harness harness_;
};

void BM_RunSceneStep(benchmark::State& state) {
  RunningRun run;
  engine::Engine& engine = run.harness().engine();
  for (auto _ : state) engine.step();
}

void BM_RunSceneDraw(benchmark::State& state) {
  RunningRun run;
  engine::Engine& engine = run.harness().engine();
  for (auto _ : state) engine.draw();
  const engine::FrameStats stats = engine.backend().lastFrameStats();
  state.counters["quads"] = stats.quads;
  state.counters["batches"] = stats.batches;
}

}  // namespace

BENCHMARK(BM_RunSceneStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunSceneDraw)->Unit(benchmark::kMicrosecond);
