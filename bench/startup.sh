#!/usr/bin/env bash
# Start-up time of the real game binary under Xvfb: from the start of the
# process to the first drawn frame of the loading screen (its second
# presented picture; the first is the black one of the opening window),
# against a bare SDL program that opens the same window and draws one frame,
# alternating runs in one go. Target: the game under 0.3 s. The machine's
# share shows in the bare program's time, which the ratio takes out.
# Both run with SDL's dummy audio driver; with STARTUP_AUDIO=probe they run
# with none chosen, so SDL probes the machine's drivers as it does for a
# player (without a sound card that can take 100 ms).
# Usage: bench/startup.sh <glorboidz binary> [runs]   (default 10 runs each)
set -euo pipefail

bin=$(readlink -f "${1:?usage: startup.sh <glorboidz binary> [runs]}")
runs=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC -o "$work/probe.so" "$here/startup_probe.c" -ldl
cc -O2 -o "$work/bare" "$here/startup_bare.c" $(pkg-config --cflags --libs sdl2)

# A private X server on the first free display number.
source "$here/../tools/xvfb.sh"
private_xvfb 90 1024x768x24 || { echo "startup.sh: no free display number" >&2; exit 1; }
xvfb=$XVFB_PID

mkdir -p "$work/home"
audio=(SDL_AUDIODRIVER=dummy)
[ "${STARTUP_AUDIO:-dummy}" = probe ] && audio=(-u SDL_AUDIODRIVER)
# Seconds from just before the exec to the probe's note.
measure() {
  rm -f "$work/t"
  local start
  start=$(date +%s%N)
  env -u HOMEPATH "${audio[@]}" HOME="$work/home" LD_PRELOAD="$work/probe.so" \
    STARTUP_PROBE_OUT="$work/t" "$@" >/dev/null 2>&1 || true
  [ -s "$work/t" ] || { echo "startup.sh: $1 drew no frame" >&2; exit 1; }
  awk -v s="$start" -v e="$(cat "$work/t")" 'BEGIN { printf "%.4f\n", (e - s) / 1e9 }'
}

: >"$work/game.txt"
: >"$work/bare.txt"
# One warm-up run of each, so the page cache holds both binaries.
measure "$bin" >/dev/null
measure "$work/bare" >/dev/null
for _ in $(seq "$runs"); do
  measure "$bin" >>"$work/game.txt"
  measure "$work/bare" >>"$work/bare.txt"
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
game=$(median "$work/game.txt")
bare=$(median "$work/bare.txt")
awk -v g="$game" -v b="$bare" -v n="$runs" -v a="${STARTUP_AUDIO:-dummy}" 'BEGIN {
  printf "start to first loading frame, median of %d runs (audio: %s): game %.3f s, bare SDL window %.3f s, ratio %.2f\n", n, a, g, b, g / b
  if (g >= 0.3) printf "over the 0.3 s target; the game adds %.3f s to what the bare window takes here\n", g - b
  else print "within the 0.3 s target"
}'
