#!/usr/bin/env bash
# Keeps the layers by construction: fails on an include that reaches across them.
#   1. The framework (util/, with the game font and the controller that live in
#      game/) includes no game header but those two.
#   2. Code above the runtime layer sees only its game-facing headers: no SDL,
#      no backend folder (platform/sdl, platform/headless, platform/common).
#      Tests and benchmarks may include the headless backend's own header,
#      platform/headless.h. A test or benchmark that includes nothing of util/,
#      game/ or tests/support/ exercises the runtime layer itself and is free.
#      Programs built on the SDL backend to read back its output (tests/sdl/,
#      tests/screens/, bench/sdl_*) may include SDL and platform/sdl/.
#
# Usage: check_layers.sh SOURCE_DIR    (--self-test: checks the checker)
set -u

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

check() {
  local root=$1 failed=0 f hits
  cd "$root" || return 2
  local framework=() gameside=() testside=()
  for f in util/*.h util/*.cpp game/TGameFont.* game/TController.*; do
    [[ -f $f ]] && framework+=("$f")
  done
  for f in util/*.h util/*.cpp game/*.h game/*.cpp glorboidz.cpp fuzz/*.h fuzz/*.cpp; do
    [[ -f $f ]] && gameside+=("$f")
  done
  # A test is on the game's side when it includes util/ or game/, directly or
  # through a shared test helper that does.
  local side="util/|game/"
  for f in tests/support/*.h; do
    [[ -f $f ]] && grep -qE "${include_re}(util|game)/" "$f" && side+="|support/${f##*/}"
  done
  side=${side//./\\.}
  while IFS= read -r -d '' f; do
    if grep -qE "${include_re}(${side})" "$f"; then testside+=("$f"); fi
  done < <(find tests bench -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)

  if ((${#framework[@]})); then
    hits=$(grep -nE "${include_re}game/" "${framework[@]}" /dev/null |
           grep -vE "[<\"]game/(TGameFont|TController)\.h[\">]")
    if [[ -n $hits ]]; then
      echo "The framework includes game headers (only TGameFont.h and TController.h are its own):"
      echo "$hits"
      failed=1
    fi
  fi
  local backend="${include_re}(SDL|([^\">]*/)?platform/(sdl|headless|common)/)"
  if ((${#gameside[@]})); then
    hits=$(grep -nE "${backend}|${include_re}([^\">]*/)?platform/headless\.h" "${gameside[@]}" /dev/null)
    if [[ -n $hits ]]; then
      echo "Game code includes SDL or a backend of the runtime layer:"
      echo "$hits"
      failed=1
    fi
  fi
  if ((${#testside[@]})); then
    hits=$(grep -nE "${backend}" "${testside[@]}" /dev/null |
           grep -vE "^(tests/sdl/|tests/screens/|bench/sdl_)[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](SDL|platform/sdl/)")
    if [[ -n $hits ]]; then
      echo "Tests or benchmarks of the game include SDL or a backend folder (platform/headless.h is allowed):"
      echo "$hits"
      failed=1
    fi
  fi
  return $failed
}

self_test() {
  local tmp ok=0
  tmp=$(mktemp -d) || return 2
  trap 'rm -rf "$tmp"' RETURN
  # name | file | line ; expected result: 0 passes, 1 fails
  local cases=(
    "clean|util/A.cpp|#include \"game/TGameFont.h\"|0"
    "framework reaches up|util/A.cpp|#include \"game/TGlorboid.h\"|1"
    "font reaches up|game/TGameFont.cpp|  #  include \"game/TPlayer.h\"|1"
    "game uses game|game/TPlayer.cpp|#include \"game/TGlorboid.h\"|0"
    "game includes SDL|game/TPlayer.cpp|#include <SDL2/SDL.h>|1"
    "framework includes SDL|util/A.h|#include \"SDL.h\"|1"
    "game includes a backend|game/TPlayer.cpp|#include \"platform/common/backend.h\"|1"
    "game includes the test backend|glorboidz.cpp|#include \"platform/headless.h\"|1"
    "commented out|game/TPlayer.cpp|// #include <SDL.h>|0"
    "test uses headless|tests/test_a.cpp|#include \"util/TSprite.h\"\n#include \"platform/headless.h\"|0"
    "test reaches the backend|tests/test_a.cpp|#include \"game/TShip.h\"\n#include \"platform/headless/x.h\"|1"
    "support reaches SDL|tests/support/x.h|#include \"util/TGame.h\"\n#include <SDL.h>|1"
    "bench reaches the backend|bench/b.cpp|#include \"util/TGame.h\"\n#include \"platform/sdl/sdl_backend.h\"|1"
    "screenshot harness|tests/screens/main.cpp|#include \"game/TGameFont.h\"\n#include <SDL.h>\n#include \"platform/sdl/sdl_backend.h\"|0"
    "screenshot harness, other backend|tests/screens/main.cpp|#include \"game/TGameFont.h\"\n#include \"platform/common/backend.h\"|1"
    "platform test|tests/test_platform_x.cpp|#include \"support/bytes.h\"\n#include \"platform/common/backend.h\"|0"
    "test through a helper|tests/test_x.cpp|#include \"support/screen.h\"\n#include \"platform/sdl/x.h\"|1"
  )
  local c name file line want got
  for c in "${cases[@]}"; do
    IFS='|' read -r name file line want <<<"$c"
    rm -rf "${tmp:?}"/*
    mkdir -p "$tmp/$(dirname "$file")" "$tmp/util" "$tmp/game" "$tmp/tests/support"
    # Two shared helpers: one of the game's side, one neutral.
    echo '#include "util/TPlayArea.h"' >"$tmp/tests/support/screen.h"
    echo '#include <vector>' >"$tmp/tests/support/bytes.h"
    printf '%b\n' "$line" >"$tmp/$file"
    (check "$tmp" >/dev/null)
    got=$?
    if [[ $got != "$want" ]]; then
      echo "self-test '$name': expected $want, got $got"
      ok=1
    fi
  done
  return $ok
}

if [[ ${1:-} == --self-test ]]; then
  self_test
  exit $?
fi
check "${1:?usage: check_layers.sh SOURCE_DIR}"
