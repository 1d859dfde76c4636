// Drawing one frame of 5,000 sprites of one atlas offscreen (SDL's software renderer), upright
// or turning: the whole frame through the engine (tree walk, submission, rasterising), and the
// backend alone on a ready submission.

#include <benchmark/benchmark.h>

#include "BenchStage.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kSprites = 5000;

void reportFrame(benchmark::State& state, const engine::FrameStats& stats) {
  state.counters["quads"] = stats.quads;
  state.counters["batches"] = stats.batches;
  state.counters["texture_switches"] = stats.textureSwitches;
}

void BM_DrawFrameOffscreen(benchmark::State& state) {
  SpriteField field(kSprites, state.range(0) != 0);
  BenchStage stage(engine::SdlBackend::createOffscreen({960, 640}), field);
  for (auto _ : state) {
    field.advance();
    stage.sync(field);
    stage.drawFrame();
  }
  reportFrame(state, stage.engine().backend().lastFrameStats());
}

void BM_BackendRenderOffscreen(benchmark::State& state) {
  SpriteField field(kSprites, state.range(0) != 0);
  BenchStage stage(engine::SdlBackend::createOffscreen({960, 640}), field);
  engine::RenderQueue queue;
  stage.engine().runningScene()->visit(queue, engine::Transform::identity());
  engine::Backend& backend = stage.engine().backend();
  for (auto _ : state) backend.render(queue, {0, 0, 0, 255});
  reportFrame(state, backend.lastFrameStats());
}

}  // namespace

// Argument: 0 upright sprites, 1 turning sprites.
BENCHMARK(BM_DrawFrameOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackendRenderOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
