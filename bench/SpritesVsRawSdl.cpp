// Sprites per frame at 60 fps: our engine against a plain SDL2 loop drawing the same moving
// field (upright, or turning) from the same atlas. KORVATH_BENCH_RENDERER=window draws into windows
// on the accelerated renderer (run under xvfb-run for Mesa's llvmpipe); otherwise both sides use
// SDL's software renderer into memory. bench/compare.sh runs both, interleaved, and prints
// the ratio.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchStage.h"
#include "RawSdlStage.h"
#include "engine/backend/SdlBackend.h"

namespace {

bool windowed() {
  const char* renderer = std::getenv("KORVATH_BENCH_RENDERER");
  return renderer && std::string(renderer) == "window";
}

std::unique_ptr<engine::Backend> engineBackend() {
  if (!windowed())
    return engine::SdlBackend::createOffscreen({SpriteField::kWidth, SpriteField::kHeight});
  engine::WindowOptions options;
  options.vsync = false;
  std::string error;
  return engine::SdlBackend::createWindowed(options, error);
}

// Counter: how many sprites one 1/60 s frame could draw at the measured cost per sprite.
void reportSprites(benchmark::State& state, int count) {
  state.counters["sprites_at_60fps"] =
      benchmark::Counter(count / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EngineSprites(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SpriteField field(count, state.range(1) != 0);
  auto backend = engineBackend();
  if (!backend) {
    state.SkipWithError("no renderer");
    return;
  }
  BenchStage stage(std::move(backend), field);
  for (auto _ : state) {
    field.advance();
    stage.sync(field);
    stage.drawFrame();
  }
  reportSprites(state, count);
}

void BM_RawSdlSprites(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SpriteField field(count, state.range(1) != 0);
  RawSdlStage stage(windowed());
  if (!stage.ready()) {
    state.SkipWithError("no renderer");
    return;
  }
  for (auto _ : state) {
    field.advance();
    stage.drawFrame(field);
  }
  reportSprites(state, count);
}

}  // namespace

// Arguments: sprites, turning (0 upright, 1 turning). Wall time: the GPU side counts too.
BENCHMARK(BM_EngineSprites)
    ->ArgsProduct({{2000, 10000}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSdlSprites)
    ->ArgsProduct({{2000, 10000}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
