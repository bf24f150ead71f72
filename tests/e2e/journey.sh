#!/usr/bin/env bash
# A player's evening with the real binary in a real window, driven by real key
# presses: create a profile, log in to the score service, read the help
# pages, play a game until it is over (the score goes out), change the
# volumes and a key, start a game again, pause it and quit to the menu, open
# the score table, and leave by closing the window. A score server of the test's own on 127.0.0.1 answers, and a
# stand-in xdg-open on PATH notes the addresses it is given. Afterwards:
# the profile file's bytes, the server's log, the addresses, and screenshots
# that each show a screen, not a blank window.
# Arguments: the game binary and the build folder (the screenshots are left
# there as e2e-journey-*.png).
set -uo pipefail

bin=${1:?usage: journey.sh <glorboidz binary> <build dir>}
build=${2:-.}
if [ -z "${DISPLAY:-}" ]; then
  echo "journey.sh: DISPLAY is not set (./test.sh starts a private Xvfb)" >&2
  exit 1
fi

work=$(mktemp -d)
pid=
server=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null; fi
  if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then kill "$server" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "journey.sh: $*" >&2
  for f in game.log server.log urls.txt; do
    if [ -s "$work/$f" ]; then
      echo "--- $f" >&2
      tail -n 20 "$work/$f" >&2
    fi
  done
  exit 1
}

# --- the score server: logs path and body of each request, answers "1" --------
cat >"$work/server.py" <<'EOF'
import http.server, socket, sys

class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        n = int(self.headers.get("Content-length", "0"))
        body = self.rfile.read(n)
        # The client ends its request with two more line breaks than it counts.
        self.connection.settimeout(0.5)
        try:
            self.rfile.read(4)
        except (socket.timeout, OSError):
            pass
        with open(sys.argv[2], "a") as log:
            log.write(self.path + "\t" + body.decode("latin-1") + "\n")
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.end_headers()
        self.wfile.write(b"1")
    def log_message(self, *args):
        pass

s = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[1], "w") as f:
    f.write(str(s.server_address[1]))
s.serve_forever()
EOF
python3 "$work/server.py" "$work/port" "$work/server.log" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "the score server did not start"
: >"$work/server.log"

# --- the browser stand-in and the window-close request -------------------------
mkdir -p "$work/bin" "$work/home"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
echo "\$1" >>"$work/urls.txt"
EOF
chmod +x "$work/bin/xdg-open"
cat >"$work/close.c" <<'EOF'
/* Asks a window to close the way a window manager does: WM_DELETE_WINDOW. */
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (d == NULL || argc < 2) return 1;
  XEvent e = {0};
  e.xclient.type = ClientMessage;
  e.xclient.window = (Window)strtoul(argv[1], NULL, 0);
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 0;
}
EOF
cc -o "$work/close" "$work/close.c" -lX11 || fail "cannot build the window-close helper"
cat >"$work/frames.c" <<'EOF'
/* Waits until a window has been presented N more times (or a timeout in ms
   passes: exit 1). A busy machine can stall the game for longer than any
   fixed pause, and key presses that land in one frame lose their order, so
   every key waits for the game to draw twice: the second present comes from
   a frame that read its input after the key was sent. Every damage is
   reported (no subtracting, which could race with the next present and
   silence the reports); reports within 3 ms of the server's clock are one
   present. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdlib.h>
#include <time.h>
static long now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}
int main(int argc, char** argv) {
  if (argc < 4) return 2;
  Display* d = XOpenDisplay(NULL);
  int ev = 0, er = 0;
  if (d == NULL || !XDamageQueryExtension(d, &ev, &er)) return 2;
  XDamageCreate(d, (Window)strtoul(argv[1], NULL, 0), XDamageReportRawRectangles);
  XSync(d, False);
  int left = atoi(argv[2]);
  const long end = now_ms() + atol(argv[3]);
  int seen = 0;
  Time last = 0;
  while (left > 0) {
    if (XPending(d) == 0) {
      const long wait = end - now_ms();
      if (wait <= 0) return 1;
      struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, (int)(wait < 50 ? wait : 50));
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != ev + XDamageNotify) continue;
    const Time t = ((XDamageNotifyEvent*)&e)->timestamp;
    if (seen && t >= last && t - last < 3) continue;
    seen = 1;
    last = t;
    --left;
  }
  XCloseDisplay(d);
  return 0;
}
EOF
cc -o "$work/frames" "$work/frames.c" -lXdamage -lX11 || fail "cannot build the frame-wait helper"

# --- the game -----------------------------------------------------------------
env -u HOMEPATH HOME="$work/home" PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy \
  GLORBOIDZ_SCORE_SERVER="127.0.0.1:$(cat "$work/port")" "$bin" >"$work/game.log" 2>&1 &
pid=$!

window=
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || fail "the game ended before it opened a window"
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "no window after 20 s"

alive() {
  kill -0 "$pid" 2>/dev/null && return 0
  local status=0
  wait "$pid" || status=$?
  pid=
  fail "the game ended early ($1) with status $status"
}
# Two presents after each key or character: it then has a frame of its own.
drawn() { "$work/frames" "$window" 2 20000 || fail "the game drew nothing for 20 s ($1)"; }
keys() {
  alive "$*"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  local k
  for k in "$@"; do
    xdotool key "$k" || fail "xdotool could not send $k"
    drawn "$k"
  done
  sleep 0.4
}
typed() {
  alive "typing $1"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  drawn "before typing $1"
  local i
  for ((i = 0; i < ${#1}; ++i)); do
    xdotool type "${1:i:1}" || fail "xdotool could not type ${1:i:1}"
    drawn "typing $1"
  done
}
# A screenshot that must show a screen: at least a thousandth of it lit.
shots=0
shot() {
  alive "screenshot $1"
  import -window root "$work/$1.png" 2>/dev/null || fail "no screenshot $1"
  cp "$work/$1.png" "$build/e2e-journey-$1.png"
  local lit
  lit=$(convert "$work/$1.png" -colorspace Gray -threshold 5% -format '%[fx:mean]' info: 2>/dev/null)
  awk -v v="${lit:-0}" 'BEGIN { exit !(v > 0.001) }' || fail "screenshot $1 is blank ($build/e2e-journey-$1.png)"
  shots=$((shots + 1))
}
requests() { grep -c "^$1" "$work/server.log" 2>/dev/null || true; }

# The window is looked up again once the game runs: while SDL opens its
# display it may briefly show a window of its own.
find_window() {
  local w
  w=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -n 1)
  [ -n "$w" ] && window=$w
}

# The pointer starts in the middle of the screen, over a button of the main
# menu, which it would choose; it goes to a corner where no screen has one.
xdotool mousemove 2 2
# The loading screen fills its registry one file a frame, then the main menu.
sleep 5
find_window
shot main-menu

# Play with no profile: the first-profile screen; a name and Enter save it.
keys Return
sleep 0.5
shot new-profile
typed pilot
keys Return
sleep 0.5
shot play-menu

# The score-service login, from the profile's menu: profiles, the first
# place, high-score settings, a user name and a password, save. The server
# accepts it, which unlocks the secret ship.
keys Down Down Return
sleep 0.5
shot profile-list
keys Return
sleep 0.5
shot profile
keys Down Return
sleep 0.5
keys Down
typed ace
keys Down
typed pw1
keys Down
shot login
keys Return
sleep 0.5
[ "$(requests /sendlogin/)" = 1 ] || fail "the login did not reach the server"
# Use this profile: the play menu.
keys Return
sleep 0.5

# Play: the help pages come first. Next, next, then play.
keys Return
sleep 0.5
shot help-page1
keys Return
keys Return
shot help-page3
keys Down Return
sleep 1
shot game

# Fire while turning until the game is over; the profile holds a login, so
# the score goes to the server at once. Fire and turning mean nothing to the
# main menu that follows.
xdotool windowfocus --sync "$window" 2>/dev/null || true
sent=0
for round in $(seq 200); do
  alive "playing"
  xdotool keydown z
  xdotool keydown Left
  sleep 0.4
  xdotool keyup Left
  sleep 0.8
  xdotool keyup z
  [ "$round" = 3 ] && shot playing
  if [ "$(requests /sendscore/)" -ge 1 ]; then
    sent=1
    break
  fi
done
[ "$sent" = 1 ] || fail "no score reached the server in 4 minutes of play"
sleep 1
shot after-score

# The profile's audio settings: play, profiles, the first place, audio.
keys Return
sleep 0.5
keys Down Down Return
sleep 0.5
keys Return
sleep 0.5
keys Down Down Return
sleep 0.5
shot audio
# Music 8 -> 5, effects 8 -> 6, save.
keys Left Left Left Down Left Left Down Return
sleep 0.5
# The controls: the fire key becomes X.
keys Down Down Down Return
sleep 0.5
shot controls
keys Down Down Down Down Return
keys x
keys Down Return
sleep 0.5
# Back to the list, back to the play menu, play: no help this time.
keys Down Down Down Down Down Return
sleep 0.5
keys Down Down Down Down Return
sleep 0.5
keys Return
sleep 1.5
shot game-again
# Pause, then quit to the menu.
keys Escape
sleep 0.5
shot pause
keys Down Return
sleep 0.5
shot menu-again
# The score table in the browser.
keys Down Return
sleep 1

# Leave by closing the window.
alive "closing"
find_window
"$work/close" "$window" || fail "could not ask the window to close"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "the game still runs 10 s after the window was asked to close"; fi
wait "$pid"
status=$?
pid=
[ "$status" = 0 ] || fail "the game exited with status $status"

# --- what it left ---------------------------------------------------------------
profile="$work/home/VennixGames/Glorboidz/profile_pilot.dat"
[ -f "$profile" ] || fail "no profile file"
python3 - "$profile" "$work/server.log" "$work/urls.txt" "$(cat "$work/port")" <<'EOF' || fail "the results are not what the evening should leave"
import re, sys
profile, log, urls, port = sys.argv[1:5]

def decrypt(data):
    r = bytes(int(data[i:i + 2], 16) for i in range(0, len(data), 2))
    h = len(r) // 2
    return "".join(chr(a ^ b) for a, b in zip(r[h:], r[:h]))

raw = open(profile, "rb").read()
pattern = (rb"\[fx\]\r\n6\r\n\[key_brake\]\r\n40\r\n\[key_fire\]\r\n88\r\n\[key_left\]\r\n37\r\n"
           rb"\[key_right\]\r\n39\r\n\[key_thrust\]\r\n38\r\n\[music\]\r\n5\r\n\[pass\]\r\n([0-9A-F]{12})\r\n"
           rb"\[pods\]\r\n(\d+)\r\n\[ships\]\r\n100001010010\r\n\[showhelp\]\r\n0\r\n\[user\]\r\nace\r\n")
m = re.fullmatch(pattern, raw)
if not m:
    sys.exit("profile bytes: %r" % raw)
if decrypt(m.group(1).decode()) != "pw1":
    sys.exit("stored password: %r" % m.group(1))
pods = int(m.group(2))

requests = [line.rstrip("\n").split("\t", 1) for line in open(log)]
if [r[0] for r in requests] != ["/sendlogin/", "/sendscore/"]:
    sys.exit("server log: %r" % requests)
def payload(body):
    fields = re.fullmatch(r"id=2&data=([0-9A-F]+)&", body)
    if not fields:
        sys.exit("form: %r" % body)
    return decrypt(fields.group(1)).split("|")
if payload(requests[0][1]) != ["ace", "pw1"]:
    sys.exit("login payload: %r" % payload(requests[0][1]))
score = payload(requests[1][1])
# The ship is a position in the unlocked list: the login put "Trident" before
# the preselected position 2, which now names "Victory" (server number 9).
if len(score) != 6 or int(score[0]) <= 0 or score[1] != str(pods) or score[2:] != ["9", "1", "ace", "pw1"]:
    sys.exit("score payload: %r (pods in the file: %d)" % (score, pods))

opened = [u.strip() for u in open(urls)]
if opened != ["http://127.0.0.1:%s/scores/glorboidz/" % port]:
    sys.exit("addresses opened: %r" % opened)
print("score %s with %s pods sent; profile, server log and browser as expected" % (score[0], score[1]))
EOF
echo "journey.sh: $shots screenshots, each a screen; window close quit with status 0"
