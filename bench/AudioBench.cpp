// Sound requests on the players that play nothing: time per request, and the heap each one
// leaves behind (the recording player of the tests keeps every request; the silent player the
// game uses without sound must keep nothing).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "engine/core/RecordingAudio.h"
#include "engine/core/SilentAudio.h"

namespace {

template <class Player>
void BM_SoundRequest(benchmark::State& state) {
  Player player;
  const std::string file = "sounds/laser-shot-long-name.mp3";  // beyond the short-string buffer
  const size_t before = mallinfo2().uordblks;
  int64_t requests = 0;
  for (auto _ : state) {
    player.playEffect(file);
    ++requests;
  }
  const auto kept = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
  state.counters["heap_bytes_per_request"] = requests ? kept / static_cast<double>(requests) : 0;
  benchmark::DoNotOptimize(player);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_SoundRequest, engine::SilentAudio);
BENCHMARK_TEMPLATE(BM_SoundRequest, engine::RecordingAudio);
