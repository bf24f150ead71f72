#!/usr/bin/env bash
# Sourced by the scripts that run the game in a private X server.
# private_xvfb FIRST GEOMETRY: starts Xvfb on the first free display number
# from FIRST with a screen of GEOMETRY (WxHxD), waits until it takes
# connections, exports DISPLAY and sets XVFB_PID; returns 1 when no number is
# free.
private_xvfb() {
  local n
  XVFB_PID=
  for n in $(seq "$1" 199); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 "$2" -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      break
    fi
  done
  [ -n "$XVFB_PID" ] || return 1
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
    sleep 0.1
  done
}
