#!/usr/bin/env bash
# Sprites per frame at 60 fps, our engine against a plain SDL2 loop drawing the same sprites
# from the same atlas: software renderer into memory, then OpenGL on Mesa's llvmpipe in an
# Xvfb window. Both sides run in one process, frame about frame (BM_SpritesSideBySide), so
# that machine noise hits both alike; repetitions are interleaved at random and every figure
# is the median over them.
# usage: bench/compare.sh [build-dir] [repetitions] [seconds per repetition]
set -euo pipefail
build="${1:-build/release}"
reps="${2:-5}"
seconds="${3:-1}"
cd "$(dirname "$0")/.."
if [ ! -x "$build/bench/bench" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=ON -DKORVATH_BENCH=ON >/dev/null
  cmake --build "$build" --target bench -j"$(nproc)"
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
args=(--benchmark_filter='SpritesSideBySide' --benchmark_repetitions="$reps"
  --benchmark_min_time="$seconds" --benchmark_enable_random_interleaving=true
  --benchmark_report_aggregates_only=true --benchmark_format=json)
SDL_VIDEODRIVER=dummy "$build/bench/bench" "${args[@]}" 2>/dev/null >"$tmp/software.json"
env -u SDL_VIDEODRIVER KORVATH_BENCH_RENDERER=window LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/bench" "${args[@]}" 2>/dev/null \
  >"$tmp/opengl.json"
python3 - "$tmp/software.json" "$tmp/opengl.json" <<'PY'
import json, sys
for label, path in zip(("software", "opengl (llvmpipe)"), sys.argv[1:]):
    runs = json.load(open(path))["benchmarks"]
    for r in sorted((r for r in runs if r.get("aggregate_name") == "median"),
                    key=lambda r: r["run_name"]):
        count, turning = r["run_name"].split("/")[1:3]
        kind = "turning" if turning == "1" else "upright"
        print(f"{label:18} {count:>6} {kind:8}: engine {r['engine_sprites_at_60fps']:8.0f}/frame, "
              f"raw SDL {r['raw_sprites_at_60fps']:8.0f}/frame, ratio {r['ratio']:.2f}")
PY
