#!/usr/bin/env bash
# The game under a private X server that is killed while a machine holds credits: the game must end on
# its own within 2 s, non-zero, having settled the machine and saved the player (never hang on the dead
# connection). Usage: display_loss.sh SVPLAY DATA_TREE SAVES_DIR
set -uo pipefail
svplay=$1 data=$2 saves=$3
script=$(dirname "$0")/display_loss.svs
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (bash scripts/deps.sh installs it)"
  exit 77
fi
work=$(mktemp -d /tmp/display-loss-XXXXXX)
xpid= gpid=
cleanup() {
  [ -n "$gpid" ] && kill -9 "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill -9 "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- game output:"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }

# -displayfd: the server picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start within 60 s: $(cat "$work/xvfb.log")"

DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  "$svplay" --data "$data" --saves "$saves" --work "$work/tree" "$script" >"$work/out" 2>"$work/err" &
gpid=$!
# Start-up and the walk to the machine take real time on a loaded machine: wait generously.
for _ in $(seq 1800); do
  grep -q '^holding$' "$work/out" 2>/dev/null && break
  kill -0 "$gpid" 2>/dev/null || fail "the game ended before the display was killed"
  sleep 0.1
done
grep -q '^holding$' "$work/out" || fail "the game did not reach the machine within 180 s"

start=$(date +%s%N)
kill -9 "$xpid"
xpid=
status=
# Polled for up to 30 s, so a slow end is measured and reported rather than mistaken for a hang.
for _ in $(seq 3000); do
  if ! kill -0 "$gpid" 2>/dev/null; then
    wait "$gpid"
    status=$?
    break
  fi
  sleep 0.01
done
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ -n "$status" ] || fail "the game still runs 30 s after its display was killed (it hangs)"
gpid=
echo "the game ended ${elapsed_ms} ms after its display was killed, status $status"
((elapsed_ms <= 2000)) || fail "it took more than 2 s"
((status != 0 && status < 128)) || fail "exit status $status: expected a non-zero exit of its own"
grep -q 'the display was lost' "$work/err" || fail "nothing said on standard error"
save=$(ls "$work"/tree/SavedGames/*.sav 2>/dev/null | head -1)
[ -n "$save" ] || fail "no save file"
bankroll=$(od -An -tu4 -j116 -N4 "$save" | tr -d ' ')
# $4900 in the bankroll and 100 credits of $1 on the machine: cashed out on the way down.
[ "$bankroll" = 5000 ] || fail "the saved bankroll is $bankroll, expected 5000 (the credits cashed out)"
echo "PASS"
