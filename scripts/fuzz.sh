#!/usr/bin/env bash
# Builds the fixtures fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for a bounded time. A crash or a sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GOLMUNDO_FUZZ_BUILD:-build-fuzz}
seconds=${GOLMUNDO_FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGOLMUNDO_FUZZ=ON -DGOLMUNDO_SANITIZE=ON -DGOLMUNDO_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$build" --target fuzz_cargar_partidos -j "$(nproc)"
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$build/tests/fuzz/fuzz_cargar_partidos" -max_total_time="$seconds" -max_len=65536 \
  -dict=tests/fuzz/fixtures.dict -artifact_prefix="$build/" "$corpus" tests/fuzz/corpus
