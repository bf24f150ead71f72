#!/usr/bin/env bash
# The real binary in a real window: it opens its window, shows a picture that
# is not blank, and quits with status 0 within a few seconds of Escape.
# Arguments: the game binary and the build folder (the last screenshot is left
# there as e2e-window.png).
set -uo pipefail

bin=${1:?usage: window.sh <glorboidz binary> <build dir>}
build=${2:-.}
if [ -z "${DISPLAY:-}" ]; then
  echo "window.sh: DISPLAY is not set (./test.sh starts a private Xvfb)" >&2
  exit 1
fi

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window.sh: $*" >&2
  if [ -s "$work/game.log" ]; then
    echo "--- game output" >&2
    tail -n 20 "$work/game.log" >&2
  fi
  exit 1
}

# A home of its own, so profiles written by the run land in the scratch folder.
mkdir -p "$work/home"
env -u HOMEPATH HOME="$work/home" "$bin" >"$work/game.log" 2>&1 &
pid=$!

window=
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || fail "the game ended before it opened a window"
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "no window after 20 s"

# Not blank: at least a thousandth of the screen clearly brighter than black.
shown=0
for _ in $(seq 60); do
  kill -0 "$pid" 2>/dev/null || fail "the game ended while showing its window"
  if import -window root "$work/shot.png" 2>/dev/null; then
    lit=$(convert "$work/shot.png" -colorspace Gray -threshold 5% -format '%[fx:mean]' info: 2>/dev/null)
    if awk -v v="${lit:-0}" 'BEGIN { exit !(v > 0.001) }'; then
      shown=1
      break
    fi
  fi
  sleep 0.5
done
[ -f "$work/shot.png" ] && cp "$work/shot.png" "$build/e2e-window.png"
[ "$shown" = 1 ] || fail "the screen stayed blank for 30 s (last screenshot: $build/e2e-window.png)"

# Real key presses through XTEST go to the focused window. Without a window
# manager the focus can still be settling when the first key goes out, so a
# press that found no window is sent again (at most five presses in all).
for _ in $(seq 5); do
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key Escape || fail "xdotool could not send Escape"
  for _ in $(seq 20); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      pid=
      [ "$status" = 0 ] || fail "the game exited with status $status after Escape"
      echo "window.sh: window shown, Escape quit with status 0"
      exit 0
    fi
    sleep 0.1
  done
done
fail "the game still runs 10 s after five presses of Escape"
