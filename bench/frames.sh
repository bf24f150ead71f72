#!/usr/bin/env bash
# Frame costs of the real game binary on four screens, driven by real key
# presses under a private Xvfb (800 x 600 x 24, so the game's logical screen is
# the display's and both programs draw the same pixels): the main menu right
# after loading, a play, the pause overlay over that play, and the send-score
# screen after a game over (a profile without score-service credentials, a
# score above zero). Beside each, a bare SDL program (frames_bare.c) in the
# game's kind of window drawing per frame as many textured sprites as the game
# drew there, over the same area and with as many changes of texture, paced
# the same way (its heap kept from trimming itself every frame: see
# frames_bare.c). The whole is done twice in one go: on the machine as it is,
# and with eight busy loops beside it.
#
# How each figure is measured, over a window that starts and ends at a
# present (navigation between screens is never measured):
# - frames_probe.c is preloaded into both programs. SIGUSR1 opens its window
#   at the next SDL_RenderPresent, SIGUSR2 closes it at the one after; it
#   notes every present's time (after the present returns) into memory mapped
#   before the program started, and the drawing calls of each frame.
# - processor time: CLOCK_PROCESS_CPUTIME_ID at the window's edges, read by
#   the probe (user + system, the whole process, every thread); minor page
#   faults: getrusage at the same edges.
# - brk, mmap, munmap: the kernel's syscall tracepoints, counted by
#   `perf stat -p` (every thread, in the kernel: the program never stops),
#   switched on just before the window opens and off just after it closes, so
#   it may count a frame or two more than the window has; divided by the
#   window's frames. strace was the other way, but every call it sees stops
#   the program until strace has run, which on a busy machine delays the very
#   frames being measured.
# - present-to-present gaps: median, longest, and how many pass 17.2 ms.
# - which screen shows: the probe also tells, through a small mapped file,
#   the presents so far and which of a few pictures (known by their size, each
#   a size no other picture has) the last frame drew.
# Targets, printed beside the figures and never failing the run: brk + mmap
# under 0.5 a frame; processor time per frame at most 1.2 times the bare
# program's; median gap within 2 % of 16.67 ms; the play's longest gap at
# most 1.3 times the bare program's longest in the same pass.
# Also, in each pass: a profile is made by typing its name ("nohome") at a
# fixed 100 ms a key, as a person types, not waiting for the game's frames;
# whether the file on disk is named exactly is reported.
#
# Usage: bench/frames.sh [glorboidz binary]   (default: build/glorboidz)
# The pictures' sizes are read from assets/images/ beside the binary
# (FRAMES_IMAGES to choose another folder). Seconds measured on each screen:
# FRAMES_MENU_SECONDS, FRAMES_PLAY_SECONDS, FRAMES_PAUSE_SECONDS,
# FRAMES_SCORE_SECONDS (defaults 10, 60, 10, 10). Exits non-zero only when the
# game or the bare program fails or a screen cannot be reached.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=$(readlink -f "${1:-$here/../build/glorboidz}")
images=${FRAMES_IMAGES:-$(dirname "$bin")/assets/images}
menu_s=${FRAMES_MENU_SECONDS:-10}
play_s=${FRAMES_PLAY_SECONDS:-60}
pause_s=${FRAMES_PAUSE_SECONDS:-10}
score_s=${FRAMES_SCORE_SECONDS:-10}
name=nohome

work=$(mktemp -d)
xvfb=
game=
bare=
perf=
busy=()
stop_busy() {
  local p
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${busy[@]}"; do wait "$p" 2>/dev/null; done
  busy=()
}
cleanup() {
  local p
  for p in $game $bare $perf; do kill "$p" 2>/dev/null; done
  stop_busy
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
note() { echo "frames.sh: [$SECONDS s] $*" >&2; }
fail() {
  echo "frames.sh: $*" >&2
  if [ -s "$work/game.log" ]; then
    echo "--- the game's output" >&2
    tail -n 20 "$work/game.log" >&2
  fi
  exit 1
}

[ -x "$bin" ] || fail "no game binary at $bin"
# The binary may be rebuilt while this runs: measure a copy, and the sizes of
# the pictures it was built with.
cp "$bin" "$work/glorboidz" || fail "cannot copy $bin"
read -r -a sdl_cflags < <(pkg-config --cflags sdl2)
read -r -a sdl_libs < <(pkg-config --libs sdl2)
cc -O2 -shared -fPIC -o "$work/probe.so" "$here/frames_probe.c" "${sdl_cflags[@]}" -ldl -lm ||
  fail "cannot build the probe"
cc -O2 -o "$work/bare" "$here/frames_bare.c" "${sdl_cflags[@]}" "${sdl_libs[@]}" -lm ||
  fail "cannot build the bare program"
events=syscalls:sys_enter_brk,syscalls:sys_enter_mmap,syscalls:sys_enter_munmap
perf stat -e "$events" -x, -o /dev/null true 2>/dev/null ||
  fail "perf cannot count the syscall tracepoints here (needs the linux-perf package and root)"

# --- which screen shows -------------------------------------------------------
# One picture per screen, by its pixel size; the probe sets bit i of the frame's
# marks when it draws a texture of the i-th size.
pictures=(menu_highscores profile_instruction menu_selectship help_page1 help_page2 help_page3
  timer_border menu_continue menu_entername)
size_of() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'; }
[ -d "$images" ] || fail "no pictures at $images (FRAMES_IMAGES names the folder)"
for f in "$images"/*.png; do echo "$(size_of "$f") $(basename "$f" .png)"; done >"$work/sizes"
marks=
for p in "${pictures[@]}"; do
  s=$(awk -v p="$p" '$2 == p { print $1 }' "$work/sizes")
  [ -n "$s" ] || fail "no picture $p.png in $images"
  [ "$(awk -v s="$s" '$1 == s' "$work/sizes" | wc -l)" = 1 ] || fail "$p.png has a size another picture has: $s"
  marks=${marks:+$marks,}$s
done
bit() { local i; for i in "${!pictures[@]}"; do [ "${pictures[$i]}" = "$1" ] && echo $((1 << i)); done; }
b_main=$(bit menu_highscores) b_new=$(bit profile_instruction) b_playmenu=$(bit menu_selectship)
b_help1=$(bit help_page1) b_help2=$(bit help_page2) b_help3=$(bit help_page3) b_timer=$(bit timer_border)
b_pause=$(bit menu_continue) b_score=$(bit menu_entername)

# --- the display ----------------------------------------------------------------
source "$here/../tools/xvfb.sh"
private_xvfb 90 800x600x24 || fail "no free display number"
xvfb=$XVFB_PID
xdotool getmouselocation >/dev/null || fail "xdotool cannot reach the display"

# --- following a program through its probe -----------------------------------
status=
presents() { od -An -tu8 -N8 "$status" 2>/dev/null | tr -d ' '; }
marks_now() { od -An -tu4 -j12 -N4 "$status" 2>/dev/null | tr -d ' '; }
alive() {
  kill -0 "$game" 2>/dev/null && return 0
  local rc=0
  wait "$game" || rc=$?
  game=
  fail "the game ended ($1) with status $rc"
}
# Waits for N more presents of the program watched.
drawn() {
  local want=$(($(presents) + $1)) end=$((SECONDS + 20))
  while [ "$(presents)" -lt "$want" ]; do
    [ "$SECONDS" -lt "$end" ] || fail "no frame for 20 s ($2)"
    alive "$2"
    sleep 0.005
  done
}
is() {
  local m
  m=$(marks_now)
  m=${m:-0}
  case $1 in
    main) ((m & b_main)) ;;
    new) ((m & b_new)) ;;
    playmenu) ((m & b_playmenu)) ;;
    help1) ((m & b_help1)) ;;
    help2) ((m & b_help2)) ;;
    help3) ((m & b_help3)) ;;
    play) ((m & b_timer)) && ! ((m & (b_help1 | b_help2 | b_help3 | b_pause))) ;;
    pause) ((m & b_pause)) ;;
    score) ((m & b_score)) ;;
    *) return 1 ;;
  esac
}
# Waits until the screen shows in two frames one after the other.
reach() {
  local end=$((SECONDS + $2)) seen=
  while :; do
    alive "waiting for the $1 screen"
    if is "$1"; then
      local p
      p=$(presents)
      if [ -n "$seen" ] && [ "$p" != "$seen" ]; then return 0; fi
      seen=${seen:-$p}
    else
      seen=
    fi
    [ "$SECONDS" -lt "$end" ] || fail "the $1 screen did not show within $2 s"
    sleep 0.05
  done
}
window=
find_window() {
  local w
  w=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | tail -n 1)
  [ -n "$w" ] && window=$w
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}
# Each key gets two presents: the second comes from a frame that read it.
keys() {
  local k
  for k in "$@"; do
    alive "$k"
    xdotool key "$k" || fail "xdotool could not send $k"
    drawn 2 "$k"
  done
}
# One round of play: fire while turning (the moves of tests/e2e/journey.sh).
play_round() {
  xdotool keydown z keydown Left
  sleep 0.4
  xdotool keyup Left
  sleep 0.8
  xdotool keyup z
}

# --- one measuring window ----------------------------------------------------
# measure <pid> <seconds> <result file> [play]: the probe's figures, then the
# system calls; with "play", rounds of play go on for the window's length.
measure() {
  local pid=$1 seconds=$2 result=$3 out="$work/window.out"
  rm -f "$out" "$work/ctl" "$work/ack" "$work/perf.out"
  mkfifo "$work/ctl" "$work/ack"
  perf stat -e "$events" -p "$pid" -x, -o "$work/perf.out" \
    --control "fifo:$work/ctl,$work/ack" -D -1 >/dev/null 2>&1 &
  perf=$!
  # Opened for reading and writing, so that opening never waits for perf.
  exec 8<>"$work/ctl" 9<>"$work/ack"
  echo enable >&8
  read -r -t 10 _ <&9 || fail "perf did not start counting"
  kill -USR1 "$pid"
  local end=$((SECONDS + seconds))
  if [ "${4:-}" = play ]; then
    while [ "$SECONDS" -lt "$end" ]; do
      alive "playing"
      is score && fail "the game was over within the $seconds s of play: too soon to measure"
      play_round
    done
  else
    sleep "$seconds"
  fi
  kill -USR2 "$pid" 2>/dev/null
  for _ in $(seq 2000); do
    [ -s "$out" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  echo disable >&8
  read -r -t 10 _ <&9
  kill -INT "$perf" 2>/dev/null
  wait "$perf" 2>/dev/null
  perf=
  exec 8>&- 9<&-
  [ -s "$out" ] || return 1
  cp "$out" "$result"
  awk -F, '$3 ~ /^syscalls:sys_enter_/ { sub(/^syscalls:sys_enter_/, "", $3); print $3, ($1 ~ /^[0-9]+$/ ? $1 : 0) }' \
    "$work/perf.out" >>"$result"
}
label() { case $1 in menu) echo "main menu" ;; play) echo play ;; pause) echo pause ;; score) echo send-score ;; esac; }
field() { awk -v k="$2" '$1 == k { print $2; exit }' "$1"; }

# --- the game through its four screens ----------------------------------------
run_game() {
  local pass=$1 home="$work/$1/home"
  mkdir -p "$home"
  status="$work/$pass/game.status"
  env -u HOMEPATH -u GLORBOIDZ_SCORE_SERVER HOME="$home" SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/probe.so" \
    FRAMES_PROBE_STATUS="$status" FRAMES_PROBE_OUT="$work/window.out" FRAMES_PROBE_MARKS="$marks" \
    "$work/glorboidz" >"$work/game.log" 2>&1 &
  game=$!

  note "$pass: loading"
  for _ in $(seq 300); do
    alive "opening its window"
    window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window after 30 s"
  # Until the pointer moves the game takes it to be in the middle, where the
  # main menu has a button it would choose: it goes to a corner, where no
  # screen has one, while the loading screen shows.
  xdotool mousemove 10 10 mousemove 2 2
  reach main 120
  find_window
  sleep 1
  note "$pass: main menu, $menu_s s"
  measure "$game" "$menu_s" "$work/$pass/menu.game" || fail "no figures from the main menu"

  # The first profile: Play with none leads to its entry screen. The name is
  # typed at a fixed pace, not waiting for frames.
  keys Return
  reach new 20
  drawn 2 "the name entry"
  sleep 0.5
  find_window
  local chars=() i
  for ((i = 0; i < ${#name}; ++i)); do chars+=("${name:i:1}"); done
  xdotool key --delay 100 "${chars[@]}" || fail "xdotool could not type"
  drawn 2 "typing"
  keys Return
  local dir="$home/VennixGames/Glorboidz" end=$((SECONDS + 10))
  until is playmenu; do
    if [ "$SECONDS" -ge "$end" ]; then
      # Nothing was taken as a name: a profile is still needed to go on.
      is new || fail "neither the play menu nor the name entry after the name"
      keys b e n c h Return
      end=$((SECONDS + 20))
    fi
    alive "the play menu"
    sleep 0.05
  done
  sleep 0.5
  local f
  for f in "$dir"/profile_*.dat; do [ -e "$f" ] && printf '%s ' "${f##*/}"; done >"$work/$pass/typed"

  # Play: three help pages, the last one's play button below its next.
  keys Return
  reach help1 20
  keys Return
  reach help2 20
  keys Return
  reach help3 20
  keys Down Return
  reach play 20
  find_window
  note "$pass: play, $play_s s"
  measure "$game" "$play_s" "$work/$pass/play.game" play || fail "no figures from the play"
  is play || fail "the game left the play within its $play_s s: too soon to measure"

  keys Escape
  reach pause 20
  sleep 0.5
  note "$pass: pause, $pause_s s"
  measure "$game" "$pause_s" "$work/$pass/pause.game" || fail "no figures from the pause overlay"
  keys Escape
  reach play 20

  # On to the game's end (not measured): a few more rounds of fire for a
  # score however short the play was, then only a turn now and then to start
  # each ship, whose time then runs out. Shots would burst glorboids into
  # pods, and every pod caught adds time.
  note "$pass: playing to the end"
  local rounds=0
  until is score; do
    alive "playing to the end"
    is main && fail "the game ended with no score: the main menu, not the send-score screen"
    [ "$rounds" -lt 600 ] || fail "no game over after $rounds rounds of play"
    if [ "$rounds" -lt 5 ]; then
      play_round
    else
      xdotool keydown Left
      sleep 0.2
      xdotool keyup Left
      sleep 0.8
    fi
    rounds=$((rounds + 1))
  done
  reach score 60
  # A fire key held into this screen may have typed into its name: clear it,
  # so the screen shows what a player meets.
  keys BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
    BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  sleep 1
  note "$pass: send-score screen, $score_s s"
  measure "$game" "$score_s" "$work/$pass/score.game" || fail "no figures from the send-score screen"

  alive "leaving"
  kill -TERM "$game"
  for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  game=
}

# The yardstick of each screen, for as long as the game's window there.
run_bare() {
  local pass=$1 screen=$2 seconds=$3 from="$work/$1/$2.game"
  local draws runs area
  draws=$(field "$from" draws) runs=$(field "$from" runs) area=$(field "$from" area)
  status="$work/$pass/bare.status"
  rm -f "$status"
  LD_PRELOAD="$work/probe.so" FRAMES_PROBE_STATUS="$status" FRAMES_PROBE_OUT="$work/window.out" \
    "$work/bare" "$(printf '%.0f' "$draws")" "$(printf '%.0f' "$runs")" "$area" >/dev/null 2>&1 &
  bare=$!
  local n=0
  until [ "$(presents)" -ge 30 ] 2>/dev/null; do
    kill -0 "$bare" 2>/dev/null || fail "the bare program ended before it drew"
    n=$((n + 1))
    [ "$n" -lt 2000 ] || fail "the bare program drew nothing in 20 s"
    sleep 0.01
  done
  note "$pass: bare program for the $(label "$screen"), $seconds s"
  measure "$bare" "$seconds" "$work/$pass/$screen.bare" || fail "no figures from the bare program ($screen)"
  kill -TERM "$bare" 2>/dev/null
  wait "$bare" 2>/dev/null
  bare=
}

run_pass() {
  local pass=$1
  mkdir -p "$work/$pass"
  run_game "$pass"
  run_bare "$pass" menu "$menu_s"
  run_bare "$pass" play "$play_s"
  run_bare "$pass" pause "$pause_s"
  run_bare "$pass" score "$score_s"
}

load_before=$(cut -d' ' -f1 /proc/loadavg)
run_pass quiet
for _ in $(seq 8); do
  sh -c 'while :; do :; done' &
  busy+=($!)
done
sleep 1
run_pass busy
load_after=$(cut -d' ' -f1 /proc/loadavg)
stop_busy

# --- the table -------------------------------------------------------------------
screens=(menu play pause score)
# Figures of one window: frames, then per frame draw calls, brk, mmap, munmap,
# minor faults, cpu ms; then the gaps' median, longest and count over 17.2 ms.
figures() {
  { grep -v '^gap ' "$1"; grep '^gap ' "$1" | sort -k2,2n; } | awk '
    $1 == "gap" { g[++n] = $2; if ($2 > 17.2) over++; next }
    { v[$1] = $2 }
    END {
      f = v["frames"] > 0 ? v["frames"] : 1
      med = n ? (n % 2 ? g[(n + 1) / 2] : (g[n / 2] + g[n / 2 + 1]) / 2) : 0
      printf "%d %.0f %.2f %.2f %.2f %.1f %.3f %.2f %.2f %d\n", v["frames"], v["draws"], v["brk"] / f, v["mmap"] / f,
        v["munmap"] / f, v["minflt"] / f, v["cpu_ms"] / f, med, n ? g[n] : 0, over
    }'
}
verdict() { awk -v c="$1" 'BEGIN { print (c ? "within" : "over") }'; }
echo
echo "per frame: draw calls, brk, mmap, munmap calls, minor faults, cpu ms (game, bare, ratio);" \
  "gaps between presents in ms (game, bare)"
printf '%-6s %-10s %6s %5s %6s %6s %6s %6s %6s %6s %5s %6s %6s %7s %7s %6s %5s\n' pass screen frames draws brk mmap \
  munmap minflt cpu bare ratio median bare longest bare ">17.2" bare
for pass in quiet busy; do
  for s in "${screens[@]}"; do
    read -r gf gd gb gm gu gp gc gmed gmax gov < <(figures "$work/$pass/$s.game")
    read -r _ _ _ _ _ _ bc bmed bmax bov < <(figures "$work/$pass/$s.bare")
    printf '%-6s %-10s %6d %5d %6.2f %6.2f %6.2f %6.1f %6.2f %6.2f %5.2f %6.2f %6.2f %7.1f %7.1f %6d %5d\n' "$pass" \
      "$(label "$s")" "$gf" "$gd" "$gb" "$gm" "$gu" "$gp" "$gc" "$bc" "$(awk -v a="$gc" -v b="$bc" 'BEGIN { print (b > 0 ? a / b : 0) }')" \
      "$gmed" "$bmed" "$gmax" "$bmax" "$gov" "$bov"
    echo "$pass $s $gb $gm $gc $bc $gmed $gmax $bmax" >>"$work/verdicts"
  done
done
echo
echo "targets: brk+mmap under 0.5 a frame; cpu at most 1.2 x bare; median within 2 % of 16.67 ms; play's longest gap at most 1.3 x bare's"
printf '%-6s %-10s %-10s %-10s %-10s %-10s\n' pass screen brk+mmap cpu median longest
while read -r pass s gb gm gc bc gmed gmax bmax; do
  longest=-
  [ "$s" = play ] && longest=$(verdict "$(awk -v a="$gmax" -v b="$bmax" 'BEGIN { print (a <= 1.3 * b) }')")
  printf '%-6s %-10s %-10s %-10s %-10s %-10s\n' "$pass" "$(label "$s")" \
    "$(verdict "$(awk -v a="$gb" -v b="$gm" 'BEGIN { print (a + b < 0.5) }')")" \
    "$(verdict "$(awk -v a="$gc" -v b="$bc" 'BEGIN { print (a <= 1.2 * b) }')")" \
    "$(verdict "$(awk -v m="$gmed" 'BEGIN { d = m - 1000 / 60; if (d < 0) d = -d; print (d <= 0.02 * 1000 / 60) }')")" \
    "$longest"
done <"$work/verdicts"
echo
for pass in quiet busy; do
  got=$(sed 's/ $//' "$work/$pass/typed")
  if [ "$got" = "profile_$name.dat" ]; then exact="exact"; else exact="not exact (wanted profile_$name.dat)"; fi
  printf 'typing "%s" at 100 ms a key, %s: %s, %s\n' "$name" "$pass" "${got:-no profile file}" "$exact"
done
echo "1-minute load average: $load_before before the quiet pass, $load_after at the end of the busy one"
