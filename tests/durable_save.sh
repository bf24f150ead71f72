#!/usr/bin/env bash
# A save reaches the disk: after the rename that puts the new file in place,
# the folder that holds it is opened and synced, or a power cut could bring
# the old file back. Traced on one save of the settings-file tests.
# Argument: the settings-file test program.
set -uo pipefail

bin=${1:?usage: durable_save.sh <test_configfile binary>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "durable_save.sh: $*" >&2
  exit 1
}

command -v strace >/dev/null || fail "strace is not installed"
# The leak checker cannot run under a tracer; the suite runs this test
# untraced with it.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -qq -o "$work/trace" -e trace=openat,rename,renameat,renameat2,fsync,close \
  "$bin" --gtest_filter=ConfigFileTest.WritesGoldenBytesInKeyOrder >"$work/out.log" 2>&1 ||
  fail "the traced save failed: $(tail -n 20 "$work/out.log")"

# The first rename onto golden.dat, then, before any other rename, an open of
# its folder as a folder whose descriptor is synced with success before it is
# closed.
awk '
  !renamed && /rename[a-z0-9]*\(/ && /\/golden\.dat"(, 0)?\) += 0$/ {
    renamed = 1
    folder = $0
    sub(/\/golden\.dat"(, 0)?\) += 0$/, "", folder)
    sub(/.*"/, "", folder)
    next
  }
  renamed && /rename[a-z0-9]*\(/ { exit }
  renamed && /openat\(/ && /O_DIRECTORY/ && index($0, "\"" folder "\"") { fd = $NF }
  renamed && fd != "" && $0 ~ ("fsync\\(" fd "\\) += 0$") { synced = 1; exit }
  # A closed descriptor number may come back for another file.
  renamed && fd != "" && $0 ~ ("close\\(" fd "\\)") { fd = "" }
  END {
    if (!renamed) { print "no rename onto golden.dat was traced"; exit 1 }
    if (!synced) { print "the folder " folder " was not synced after the rename"; exit 1 }
  }
' "$work/trace" || fail "$(grep -E "rename|O_DIRECTORY|fsync" "$work/trace" | head -n 20)"
echo "durable_save.sh: the folder is synced after the rename"
