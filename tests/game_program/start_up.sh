#!/usr/bin/env bash
# The game program's start: its options, where it looks for its data, and no display.
# Usage: start_up.sh GAME DATA_TREE
set -uo pipefail
game=$1 data=$2
work=$(mktemp -d /tmp/game-start-XXXXXX)
gpid=
cleanup() {
  [ -n "$gpid" ] && kill -9 "$gpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# A private data tree: the generated data linked, bin and saves its own, the program copied into bin.
mkdir -p "$work/tree/bin" "$work/tree/SavedGames" "$work/checkout/build" "$work/elsewhere"
for entry in "$data"/*; do
  case "$(basename "$entry")" in bin | SavedGames | LastPlayerInfo.cfg) ;; *) ln -s "$entry" "$work/tree/" ;; esac
done
cp "$game" "$work/tree/bin/"
cp "$game" "$work/checkout/build/"
installed="$work/tree/bin/$(basename "$game")"
built="$work/checkout/build/$(basename "$game")"

# Options: help and version succeed, anything else is a usage error.
(cd "$work/elsewhere" && "$built" --help >"$work/o" 2>"$work/e"); s=$?
{ [ $s = 0 ] && grep -q usage "$work/o"; } || fail "--help: status $s"
# Help names where saves go: the found tree's SavedGames, from bin and from anywhere with the program in bin.
for from in "$work/tree/bin" "$work/elsewhere"; do
  (cd "$from" && "$installed" --help >"$work/o" 2>"$work/e"); s=$?
  { [ $s = 0 ] && grep -qF "Saves go to $work/tree/SavedGames," "$work/o"; } ||
    fail "--help from $from: status $s, no save location: $(cat "$work/o")"
done
(cd "$work/elsewhere" && "$built" --version >"$work/o" 2>"$work/e"); s=$?
{ [ $s = 0 ] && grep -q "Spinvale Slots II" "$work/o"; } || fail "--version: status $s"
(cd "$work/elsewhere" && "$built" --bogus >"$work/o" 2>"$work/e"); s=$?
{ [ $s = 2 ] && grep -q "unknown option '--bogus'" "$work/e" && grep -q usage "$work/e"; } ||
  fail "--bogus: status $s, $(cat "$work/e")"

# From the checkout root, the program in build/: no data in either place. One line naming both, status 1,
# and nothing left behind.
(cd "$work/checkout" && timeout 60 "$built" >"$work/o" 2>"$work/e"); s=$?
[ $s = 1 ] || fail "from the checkout: status $s"
[ "$(wc -l <"$work/e")" = 1 ] || fail "from the checkout: expected one line, got: $(cat "$work/e")"
grep -qF "gfx in $work (above the working folder) and in $work/checkout (above the program's folder)" "$work/e" ||
  fail "from the checkout: the line does not name where it looked: $(cat "$work/e")"
[ ! -e "$work/checkout/out.log" ] || fail "from the checkout: out.log was created"

# Runs: started from bin, and started elsewhere with the program in bin. It is running once start-up has
# written out.log in bin (generous: the machine may be busy); then it is stopped.
runs() {  # NAME DIR
  rm -f "$work/tree/bin/out.log"
  (cd "$2" && exec "$installed" >"$work/o" 2>"$work/e") &
  gpid=$!
  for _ in $(seq 600); do
    [ -e "$work/tree/bin/out.log" ] && break
    kill -0 "$gpid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$gpid" 2>/dev/null && [ -e "$work/tree/bin/out.log" ]; then
    kill -9 "$gpid"
  else
    fail "$1: the game did not start: $(cat "$work/e")"
  fi
  wait "$gpid" 2>/dev/null
  gpid=
}
runs "from bin" "$work/tree/bin"
runs "from elsewhere" "$work/elsewhere"
[ ! -e "$work/elsewhere/out.log" ] || fail "from elsewhere: out.log was created in the working directory"

# No display at all (no headless driver asked for): one line, status 1.
(cd "$work/tree/bin" && env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$installed" \
  >"$work/o" 2>"$work/e"); s=$?
[ $s = 1 ] || fail "no display: status $s"
{ [ "$(wc -l <"$work/e")" = 1 ] && grep -q "no display" "$work/e"; } ||
  fail "no display: expected one line, got: $(cat "$work/e")"

((failures == 0)) && echo PASS
exit $((failures > 0))
