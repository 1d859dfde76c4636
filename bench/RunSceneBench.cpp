// One frame of a running Vivo-stage run on the offscreen backend: the fixed step (the scene's
// own step, the hero, the background, actions and animations), and drawing that frame; both
// for a run a few seconds in, and for the busiest field at 1 to 4 times its load. The draws
// run with the quads that cannot change a pixel left out (culling 1) and without (culling 0).

#include <benchmark/benchmark.h>

#include "BusyRun.h"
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
  engine.setCulling(state.range(0) != 0);
  for (auto _ : state) engine.draw();
  const engine::FrameStats stats = engine.backend().lastFrameStats();
  state.counters["quads"] = stats.quads;
  state.counters["batches"] = stats.batches;
}

// Steps taken before the field is filled again (not timed): few enough that it stays full.
constexpr int kStepsPerFill = 10;

// What is on the field, on average over the timed steps.
struct FieldCount {
  double enemies = 0, shots = 0, coins = 0, steps = 0;
  void add(SurviveScene& run) {
    enemies += static_cast<double>(run.enemies.size());
    shots += static_cast<double>(run.bullets.size());
    coins += static_cast<double>(run.coins.size());
    ++steps;
  }
  void report(benchmark::State& state) const {
    state.counters["enemies"] = enemies / steps;
    state.counters["shots"] = shots / steps;
    state.counters["coins"] = coins / steps;
  }
};

void BM_BusiestRunStep(benchmark::State& state) {
  BusyRun run(static_cast<int>(state.range(0)));
  engine::Engine& engine = run.engine();
  FieldCount field;
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (++steps == kStepsPerFill) {
      run.fill();
      steps = 0;
    }
    field.add(run.run());
    state.ResumeTiming();
    engine.step();
  }
  field.report(state);
}

void BM_BusiestRunDraw(benchmark::State& state) {
  BusyRun run(static_cast<int>(state.range(0)));
  engine::Engine& engine = run.engine();
  engine.setCulling(state.range(1) != 0);
  FieldCount field;
  field.add(run.run());
  for (auto _ : state) engine.draw();
  field.report(state);
  const engine::FrameStats stats = engine.backend().lastFrameStats();
  state.counters["quads"] = stats.quads;
  state.counters["batches"] = stats.batches;
}

}  // namespace

BENCHMARK(BM_BusiestRunStep)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestRunDraw)
    ->ArgsProduct({{1, 2, 3, 4}, {1, 0}})
    ->ArgNames({"load", "culling"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunSceneStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunSceneDraw)->ArgName("culling")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
