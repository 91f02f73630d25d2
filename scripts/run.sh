#!/usr/bin/env bash
# Sets up the machine, makes a release build in build/, starts the demo feed server on a tournament
# day with a live match and the app in a window pointing at it; the server stops when the app exits.
# Without a display it takes a headless screenshot instead and says where it is.
# Extra arguments go to golmundo (e.g. --screen 540x960, --locale en-US).
# With --import SOURCE DAY [TORNEO] first, the server imports open football.json data instead,
# with tournament day DAY as today on the real clock, and the app follows TORNEO (default its own).
# With --web [--host ADDR] first, it makes the browser build instead and the server serves the
# page beside the feed, from one origin, on 127.0.0.1 (or ADDR) until Ctrl-C, and says where.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
  shift
  exec scripts/web/serve.sh "$@"
fi
import_source=""
torneo=""
if [ "${1:-}" = "--import" ]; then
  if [ $# -lt 3 ]; then
    echo "usage: $0 --import SOURCE DAY [TORNEO] [golmundo flags]" >&2
    exit 2
  fi
  import_source=$2
  import_day=$3
  shift 3
  if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    torneo=$1
    shift
  fi
fi
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGOLMUNDO_BENCHMARKS=OFF
cmake --build build -j "$(nproc)"

# 2019-06-18 moved to today, 22:10 UTC: Bolivia - Perú (kick-off 21:30) is in its 41st minute.
# Both clocks start there and run on in real time.
day=2019-06-18
now="$(date -u +%F)T22:10:00Z"
feed_args=(--today "$day" --now "$now" --run-clock)
app_args=(--now "$now")
if [ -n "$import_source" ]; then
  day=$import_day
  now="the real clock"
  feed_args=(--import "$import_source" --today "$day")
  app_args=()
  if [ -n "$torneo" ]; then
    printf 'torneo = %s\n' "$torneo" >build/run-torneo.conf
    app_args=(--settings build/run-torneo.conf)
  fi
fi

feed_pid=""
feed_log=$(mktemp)
stop_feed() {
  if [ -n "$feed_pid" ]; then
    kill "$feed_pid" 2>/dev/null || true
    wait "$feed_pid" 2>/dev/null || true
  fi
  rm -f "$feed_log"
}
trap stop_feed EXIT

# The app's default port; a free one when it is taken.
start_feed() {
  : >"$feed_log"
  build/golmundo-feed --port "$1" "${feed_args[@]}" >"$feed_log" 2>&1 &
  feed_pid=$!
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$feed_log" | head -n1)
    [ -n "$port" ] && return 0
    kill -0 "$feed_pid" 2>/dev/null || break
    sleep 0.05
  done
  wait "$feed_pid" 2>/dev/null || true
  feed_pid=""
  return 1
}
if ! start_feed 8765 && ! start_feed 0; then
  echo "the demo feed server did not start:" >&2
  cat "$feed_log" >&2
  exit 1
fi
feed="http://127.0.0.1:$port"
echo "demo feed server on $feed: tournament day $day as today, clock from $now"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  script=build/run-screenshot.txt
  shot=build/golmundo-screen.png
  printf 'wait-idle 30000\nwait 1500\nshot %s\n' "$shot" >"$script"
  rm -rf build/run-documents
  echo "No display (DISPLAY and WAYLAND_DISPLAY are empty): taking a headless screenshot with"
  echo "  build/golmundo --headless --script $script --documents build/run-documents ${app_args[*]} --feed $feed $*"
  build/golmundo --headless --script "$script" --documents build/run-documents "${app_args[@]}" --feed "$feed" "$@"
  echo "screenshot: $shot"
  exit 0
fi
build/golmundo "${app_args[@]}" --feed "$feed" "$@"
