#!/usr/bin/env bash
# Sets up, builds and runs every test: the suite, the end-to-end checks under
# Xvfb and the benchmarks; then the suite again with address and
# undefined-behaviour sanitizers; then the fuzz targets for a few seconds each.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
glorboidz_setup test

JOBS=$(nproc)
FUZZ_SECONDS=${FUZZ_SECONDS:-15}

# A private X server for everything that opens a window.
display=99
while [ -e "/tmp/.X11-unix/X${display}" ] || [ -e "/tmp/.X${display}-lock" ]; do
  display=$((display + 1))
done
Xvfb ":${display}" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
trap 'kill ${XVFB_PID} 2>/dev/null || true' EXIT
export DISPLAY=":${display}"
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display}" ] && break
  sleep 0.1
done

echo "== build (warnings are errors)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLORBOIDZ_WERROR=ON \
  -DGLORBOIDZ_TESTS=ON -DGLORBOIDZ_BENCH=ON >/dev/null
cmake --build build -j "${JOBS}"

echo "== tests"
ctest --test-dir build -j "${JOBS}" --output-on-failure

echo "== benchmarks"
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "-- $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLORBOIDZ_WERROR=ON \
  -DGLORBOIDZ_SANITIZE=ON -DGLORBOIDZ_BENCH=OFF \
  -DGLORBOIDZ_PREBUILT_ASSETS="$(pwd)/build/assets" >/dev/null
cmake --build build-asan -j "${JOBS}"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "${JOBS}" --output-on-failure -LE e2e

if [ -d fuzz ]; then
  echo "== fuzz (${FUZZ_SECONDS} s each)"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGLORBOIDZ_FUZZ=ON -DGLORBOIDZ_TESTS=OFF -DGLORBOIDZ_BENCH=OFF \
    -DGLORBOIDZ_PREBUILT_ASSETS="$(pwd)/build/assets" >/dev/null
  cmake --build build-fuzz -j "${JOBS}" --target fuzz_targets
  for f in build-fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    echo "-- $(basename "$f")"
    "$f" -max_total_time="${FUZZ_SECONDS}" -print_final_stats=0 2>&1 | tail -n 3
  done
fi
echo "== all tests passed"
