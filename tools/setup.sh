#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, and with "test" also what
# the tests and benchmarks need. Sourced by ./run.sh (glorboidz_setup) and
# ./test.sh (glorboidz_setup test). As root it installs what is missing;
# otherwise it prints the one apt-get line to run and stops.
# Building and playing: the compiler and build tools, the libraries the game
# links, Cairo for the art generator, the font the game embeds.
GLORBOIDZ_GAME_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev libfreetype-dev libcairo2-dev
  fonts-play
)
# Testing: the test and benchmark libraries, clang for the fuzz targets and
# the leak checker's runtime, the private X server with what drives and
# looks at the game in it, and the tracer that watches a save reach the disk.
GLORBOIDZ_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps imagemagick libxdamage-dev linux-perf strace
)

glorboidz_setup() {
  local wanted=("${GLORBOIDZ_GAME_PACKAGES[@]}")
  if [ "${1:-}" = test ]; then wanted+=("${GLORBOIDZ_TEST_PACKAGES[@]}"); fi
  local missing=()
  local p
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}
