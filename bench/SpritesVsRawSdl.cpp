// Sprites per frame at 60 fps: our engine against a plain SDL2 loop drawing the same moving
// field (upright, or turning) from the same atlas. KORVATH_BENCH_RENDERER=window draws into windows
// on the accelerated renderer (run under xvfb-run for Mesa's llvmpipe); otherwise both sides use
// SDL's software renderer into memory. BM_SpritesSideBySide draws both in one run, frame
// about frame, which bench/compare.sh reports; the two sides alone are there to profile.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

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

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Both sides in one run, frame about frame on the same field, so that whatever else the
// machine does falls on both alike. Which side goes first swaps every frame, and a sample is
// two frames of each side, one first and one second, so that the order cancels out.
// Counters: each side's median sample as sprites per 1/60 s, and the median of the ratios
// sample by sample.
void BM_SpritesSideBySide(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SpriteField field(count, state.range(1) != 0);
  auto backend = engineBackend();
  RawSdlStage raw(windowed());
  if (!backend || !raw.ready()) {
    state.SkipWithError("no renderer");
    return;
  }
  BenchStage stage(std::move(backend), field);
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  std::vector<double> ours, theirs, ratios;
  double engineTime = 0, rawTime = 0;
  bool engineFirst = true;
  for (auto _ : state) {
    field.advance();
    for (int side = 0; side < 2; ++side) {
      const auto start = Clock::now();
      if ((side == 0) == engineFirst) {
        stage.sync(field);
        stage.drawFrame();
        engineTime += seconds(Clock::now() - start);
      } else {
        raw.drawFrame(field);
        rawTime += seconds(Clock::now() - start);
      }
    }
    engineFirst = !engineFirst;
    if (engineFirst) {  // both orders done
      ours.push_back(engineTime / 2);
      theirs.push_back(rawTime / 2);
      ratios.push_back(rawTime / engineTime);
      engineTime = rawTime = 0;
    }
  }
  if (ours.empty()) {  // a single frame: one order only
    ours.push_back(engineTime);
    theirs.push_back(rawTime);
    ratios.push_back(rawTime / engineTime);
  }
  const double perFrame = count / 60.0;
  state.counters["engine_sprites_at_60fps"] = perFrame / median(ours);
  state.counters["raw_sprites_at_60fps"] = perFrame / median(theirs);
  state.counters["ratio"] = median(ratios);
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
BENCHMARK(BM_SpritesSideBySide)
    ->ArgsProduct({{2000, 10000}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
