#!/usr/bin/env bash
# Sprites per frame at 60 fps, our engine against a plain SDL2 loop drawing the same sprites
# from the same atlas: software renderer into memory, then OpenGL on Mesa's llvmpipe in an
# Xvfb window. Repetitions of the two sides are interleaved so that machine noise hits both.
# usage: bench/compare.sh [build-dir] [repetitions]
set -euo pipefail
build="${1:-build/release}"
reps="${2:-5}"
cd "$(dirname "$0")/.."
if [ ! -x "$build/bench/bench" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=ON -DKORVATH_BENCH=ON >/dev/null
  cmake --build "$build" --target bench -j"$(nproc)"
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
run() {
  "$@" --benchmark_filter='Sprites' --benchmark_repetitions="$reps" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null
}
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run "$build/bench/bench" >"$tmp/software.json"
env -u SDL_VIDEODRIVER KORVATH_BENCH_RENDERER=window LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/bench" \
  --benchmark_filter='Sprites' --benchmark_repetitions="$reps" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=json 2>/dev/null >"$tmp/opengl.json"
python3 - "$tmp/software.json" "$tmp/opengl.json" <<'PY'
import json, sys
for label, path in zip(("software", "opengl (llvmpipe)"), sys.argv[1:]):
    runs = json.load(open(path))["benchmarks"]
    median = {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}
    for name in sorted(n for n in median if n.startswith("BM_EngineSprites")):
        args = name.split("/", 1)[1]  # count/turning[/real_time]
        count, turning = args.split("/")[:2]
        ours = median[name]
        raw = median.get(name.replace("BM_EngineSprites", "BM_RawSdlSprites"))
        if not raw:
            continue
        a, b = ours["sprites_at_60fps"], raw["sprites_at_60fps"]
        kind = "turning" if turning == "1" else "upright"
        print(f"{label:18} {count:>6} {kind:8}: engine {a:8.0f}/frame, raw SDL {b:8.0f}/frame, "
              f"ratio {a / b:.2f}  (frame {ours['real_time']:.2f} ms vs {raw['real_time']:.2f} ms)")
PY
