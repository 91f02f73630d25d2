#!/usr/bin/env bash
# Sets up the machine, makes a release build in build/ and starts the app in a window, on the
# demo feed server when it is built. Without a display it takes a headless screenshot instead.
# Extra arguments go to golmundo (e.g. --screen 540x960, --locale en-US).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGOLMUNDO_BENCHMARKS=OFF
cmake --build build -j "$(nproc)"

feed_args=()
feed_pid=""
stop_feed() { [ -n "$feed_pid" ] && kill "$feed_pid" 2>/dev/null || true; }
trap stop_feed EXIT
if [ -x build/golmundo-feed ]; then
  feed_log=$(mktemp)
  build/golmundo-feed --port 0 >"$feed_log" 2>&1 &
  feed_pid=$!
  for _ in $(seq 50); do
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$feed_log" | head -n1)
    [ -n "$port" ] && break
    sleep 0.1
  done
  if [ -n "${port:-}" ]; then
    feed_args=(--feed "http://127.0.0.1:$port")
    echo "demo feed server on http://127.0.0.1:$port"
  else
    echo "the demo feed server did not start; see $feed_log" >&2
  fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  script=build/run-screenshot.txt
  printf 'wait-idle\nshot build/golmundo-screen.png\n' >"$script"
  echo "No display (DISPLAY and WAYLAND_DISPLAY are empty): taking a headless screenshot with"
  echo "  build/golmundo --headless --script $script ${feed_args[*]} $*"
  build/golmundo --headless --script "$script" "${feed_args[@]}" "$@"
  echo "screenshot: build/golmundo-screen.png"
  exit 0
fi
build/golmundo "${feed_args[@]}" "$@"
