#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build=${GOLMUNDO_TEST_BUILD:-build-test}
# The benchmarks are built, not run: a change that breaks one fails here rather than on the next timing.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGOLMUNDO_SANITIZE=ON -DGOLMUNDO_BENCHMARKS=ON
cmake --build "$build" -j "$(nproc)"
# The browser build for the browser tests (they skip where emscripten or chromium is missing).
if command -v emcc >/dev/null && command -v chromium >/dev/null; then
  scripts/web/build.sh
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
