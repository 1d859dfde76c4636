#!/usr/bin/env bash
# The runs waiting to be sent outlive a game that is killed without warning: the game is
# started with a run in its queue and a score service that is not there, and killed at several
# moments while it tries to send it; the queue must stay whole every time. Then the service
# comes up, and the next start of the game sends the run, which the service replays and ranks.
set -euo pipefail
build="${1:?usage: queue-drill.sh BUILD_DIR}"
game="$build/korvath-run"
service="$build/server/korvath-scores"
tmp="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
fail() { echo "queue drill: $*"; exit 1; }

# A run that reaches its game over, and what its result panel shows (the game's own replay).
version="$("$game" --version | awk '{print $NF}')"
printf '%s\n' "korvath-replay 1" "version $version" "seed 9" "clock $(date +%s)" "screen run" \
  "store {}" "1 down 1 480 450" "2 up 1 480 450" "60 key-down space" "95 key-up space" \
  "end 3000" >"$tmp/run.txt"
"$game" --replay "$tmp/run.txt" --headless --no-draw --mute --summary "$tmp/run.json" 2>/dev/null
mkdir "$tmp/data"
python3 - "$tmp" <<'PY'
import json, sys
tmp = sys.argv[1]
run = json.load(open(f"{tmp}/run.json"))["runs"][0]
post = {"player": "drill-player", "name": "Drill", "recording": open(f"{tmp}/run.txt").read(),
        "claim": {"stage": run["stage"], "score": run["score"], "coins": run["coins"]}}
json.dump([{"post": post, "tries": 0, "due": 0}], open(f"{tmp}/data/scores-queue.json", "w"))
PY

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
whole_queue() {
  python3 - "$tmp/data/scores-queue.json" "$1" <<'PY'
import json, sys
queue = json.load(open(sys.argv[1]))
assert len(queue) == int(sys.argv[2]), f"{len(queue)} runs waiting"
PY
}
# Killed while it tries, at moments from at once to a second in.
for wait in 0.05 0.2 0.4 0.7 1.0; do
  "$game" --headless --mute --scores "http://127.0.0.1:$port" --data-dir "$tmp/data" \
    >"$tmp/game.log" 2>&1 &
  pid=$!
  sleep "$wait"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  whole_queue 1 || fail "the queue was not whole after a kill at ${wait} s"
done
echo "queue drill: the run waits whole through five kills"

"$service" --listen "127.0.0.1:$port" --database "$tmp/scores.sqlite" --workers 1 \
  >"$tmp/service.log" 2>&1 &
pids+=($!)
"$game" --headless --mute --scores "http://127.0.0.1:$port" --data-dir "$tmp/data" \
  >"$tmp/game.log" 2>&1 &
pids+=($!)
board() {
  python3 - "$port" <<'PY'
import json, sys, urllib.request
try:
    with urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/api/boards/1", timeout=5) as r:
        print(len(json.load(r)["entries"]))
except Exception:
    print(0)
PY
}
# The last failed try asked for ten seconds before the next.
for _ in $(seq 1 60); do
  [ "$(board)" = 1 ] && break
  sleep 0.5
done
[ "$(board)" = 1 ] || { cat "$tmp/game.log" "$tmp/service.log"; fail "the run never reached the board"; }
for _ in $(seq 1 20); do
  whole_queue 0 2>/dev/null && break
  sleep 0.25
done
whole_queue 0 || fail "the run stayed in the queue after the service took it"
echo "queue drill: the service ranked the run the killed games kept"
