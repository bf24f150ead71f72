#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need.
# Sourced by ./run.sh and ./test.sh. As root it installs what is missing;
# otherwise it prints the one apt-get line to run and stops.
GLORBOIDZ_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev libfreetype-dev libcairo2-dev
  fonts-play
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps imagemagick libxdamage-dev
)

glorboidz_setup() {
  local missing=()
  local p
  for p in "${GLORBOIDZ_PACKAGES[@]}"; do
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
