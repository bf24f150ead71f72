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
source tools/xvfb.sh
private_xvfb 99 1280x720x24 || { echo "test.sh: no free display number" >&2; exit 1; }
trap 'kill ${XVFB_PID} 2>/dev/null || true' EXIT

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
# Frame costs of the real binary on four screens beside a bare SDL program,
# quiet and busy: a measure, reported; a run that cannot finish says so here
# and the other checks go on.
echo "-- frames.sh"
bench/frames.sh build/glorboidz || echo "frames.sh: FAILED to finish its measure (exit $?)"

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
