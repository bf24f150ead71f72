#!/usr/bin/env bash
# The real binary with no display to open: one line on stderr, status 1, no
# profile folder written, and no waiting.
# Arguments: the game binary and the build folder.
set -uo pipefail

bin=${1:?usage: nodisplay.sh <glorboidz binary> <build dir>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "nodisplay.sh: $*" >&2
  exit 1
}

mkdir -p "$work/home"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u HOMEPATH HOME="$work/home" SDL_AUDIODRIVER=dummy \
  timeout 20 "$bin" >"$work/out.log" 2>"$work/err.log"
status=$?
[ "$status" = 124 ] && fail "the game was still running after 20 s without a display"
[ "$status" = 1 ] || fail "status $status instead of 1"
grep -qx "glorboidz: cannot open the 800x600 display" "$work/err.log" ||
  fail "no message on stderr: $(cat "$work/err.log")"
[ -z "$(ls -A "$work/home")" ] || fail "the home folder was written: $(ls -R "$work/home")"
echo "nodisplay.sh: no display, one line and status 1"
