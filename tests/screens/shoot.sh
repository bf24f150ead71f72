#!/usr/bin/env bash
# Draws the menu screens into PNG files under a private Xvfb.
#   tests/screens/shoot.sh [build folder] [output folder] [screen name...]
set -euo pipefail
build=${1:-build}
out=${2:-$build/screens}
shift $(( $# < 2 ? $# : 2 ))
cmake --build "$build" --target glorboidz_screenshots >/dev/null
exec xvfb-run -a -s "-screen 0 800x600x24" "$build/tests/glorboidz_screenshots" "$out" "$@"
