#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
glorboidz_setup
# The game alone: the tests and benchmarks are ./test.sh's.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLORBOIDZ_TESTS=OFF -DGLORBOIDZ_BENCH=OFF >/dev/null
cmake --build build --target glorboidz
exec ./build/glorboidz "$@"
