#!/usr/bin/env bash
# ./scripts/run.sh --web [--host ADDR] [--port N]: sets up, builds the demo feed server and the
# browser build, and serves the page with the demo feed (a day with a live match) from one origin
# until Ctrl-C. Bound to 127.0.0.1 unless --host says otherwise (0.0.0.0: every address, so a
# phone on the same network can open it).
set -euo pipefail
cd "$(dirname "$0")/../.."
host=127.0.0.1
port=8765
while [ $# -gt 0 ]; do
  case $1 in
    --host) host=${2:?--host wants an address}; shift 2 ;;
    --port) port=${2:?--port wants a number}; shift 2 ;;
    *) echo "usage: $0 [--host ADDR] [--port N]" >&2; exit 2 ;;
  esac
done
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGOLMUNDO_BENCHMARKS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target golmundo-feed
scripts/web/build.sh

# As ./scripts/run.sh: 2019-06-18 moved to today, Bolivia - Perú in its 41st minute, clock running.
now="$(date -u +%F)T22:10:00Z"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
build/golmundo-feed --host "$host" --port "$port" --web build-web/site --today 2019-06-18 --now "$now" --run-clock \
  >"$log" 2>&1 &
feed=$!
trap 'kill $feed 2>/dev/null; rm -f "$log"' EXIT INT TERM
bound=""
for _ in $(seq 100); do
  bound=$(sed -n 's/^listening on \([^ ]*\).*/\1/p' "$log" | head -n1)
  [ -n "$bound" ] && break
  kill -0 "$feed" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$bound" ]; then
  echo "the demo feed server did not start:" >&2
  cat "$log" >&2
  exit 1
fi
bound_port=${bound##*:}
echo "Golmundo in the browser: http://${host/0.0.0.0/127.0.0.1}:$bound_port/"
if [ "$host" = 0.0.0.0 ]; then
  for a in $(hostname -I 2>/dev/null); do
    case $a in *:*) ;; *) echo "  from a phone on the same network: http://$a:$bound_port/" ;; esac
  done
fi
echo "(Ctrl-C stops it)"
tail -n +2 -f "$log" --pid "$feed" &
wait "$feed"
