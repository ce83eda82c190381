#!/usr/bin/env bash
# The game under a private X server, its display or its window taken away from outside: the game must end
# on its own, soon, with status 1, having settled the machine and saved the player (never hang on the dead
# connection, never end unsettled), with one message that says what became of the save (naming the save
# by its real path when it failed, never "saved" then) and no sanitizer report. Skipped without Xvfb,
# xdotool or xwininfo (bash scripts/deps.sh installs them), and the read-only cases without a mount
# namespace of their own (unshare, nsenter).
# Usage: display_loss.sh SVPLAY DATA_TREE SAVES_DIR CASE [LOADING_BOUND_MS]
#   killed_at_rest    the X server killed at DERI RIDI after a winning spin
#   killed_loading    the X server killed during ZERUR ADEDI's first load: the loads stop between files, so
#                     the game ends within LOADING_BOUND_MS (default 500, a quiet machine's bound)
#   closed_at_rest    the window destroyed by another client at DERI RIDI after a winning spin
#   closed_mid_spin   the same while the reels still turn: the spin is played out and paid
#   closed_loading    the window destroyed during ZERUR ADEDI's first load (LOADING_BOUND_MS too)
#   killed_save_error the X server killed while a "Save Error" box is up (the save folder gone on leaving
#                     the machine): the old save stays
#   killed_read_only  the same with the save folder read-only (a read-only bind in the game's own mount
#                     namespace, which stops root too)
#   closed_read_only  the save folder read-only, then the window destroyed at rest as in closed_at_rest:
#                     the settled machine cannot be saved and the old save stays
# Every other case ends within 2 s.
set -uo pipefail
svplay=$1 data=$2 saves=$3 case=$4 loading_bound_ms=${5:-500}
here=$(dirname "$0")
bound_ms=2000
case $case in
  killed_at_rest)    script=display_loss.svs action=kill bankroll=5027 ;;
  killed_loading)    script=display_loss_loading.svs action=kill bankroll=5000 bound_ms=$loading_bound_ms ;;
  closed_at_rest)    script=display_loss.svs action=close bankroll=5027 ;;
  closed_mid_spin)   script=display_loss_spin.svs action=close bankroll=5027 ;;
  closed_loading)    script=display_loss_loading.svs action=close bankroll=5000 bound_ms=$loading_bound_ms ;;
  killed_save_error) script=display_loss.svs action=save_error fault=folder_file bankroll=5000 ;;
  killed_read_only)  script=display_loss.svs action=save_error fault=read_only bankroll=5000 ;;
  closed_read_only)  script=display_loss.svs action=close fault=read_only bankroll=5000 ;;
  *) echo "unknown case '$case'"; exit 2 ;;
esac
fault=${fault:-}
for tool in Xvfb xdotool xwininfo; do
  if ! command -v $tool >/dev/null; then
    echo "SKIP: $tool is not installed (bash scripts/deps.sh installs it)"
    exit 77
  fi
done
# A read-only folder stops root only as a read-only mount: the game runs in a mount namespace of its own,
# where the test binds the folder read-only over itself.
launch=()
if [ "$fault" = read_only ]; then
  if ! command -v nsenter >/dev/null || ! unshare --mount --propagation private true 2>/dev/null; then
    echo "SKIP: no mount namespace of its own for the game here (unshare --mount, nsenter)"
    exit 77
  fi
  launch=(unshare --mount --propagation private)
fi
work=$(mktemp -d /tmp/display-loss-XXXXXX)
xpid= gpid=
cleanup() {
  [ -n "$gpid" ] && { kill -9 "$gpid"; wait "$gpid"; } 2>/dev/null
  [ -n "$xpid" ] && kill_server
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- game output:"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }
# Ends the X server, quietly (a killed job is otherwise reported by the shell).
kill_server() {
  kill -9 "$xpid"
  wait "$xpid" 2>/dev/null
  xpid=
}
# The Save Error box is up: SDL names its box window after the title (xdotool's search does not see it).
box_up() {
  xwininfo -root -children 2>/dev/null | grep -q '"Save Error"'
}

# -displayfd: the server picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start within 60 s: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  "${launch[@]}" "$svplay" --data "$data" --saves "$saves" --work "$work/tree" "$here/$script" >"$work/out" 2>"$work/err" &
gpid=$!
# Start-up and the walk to the machine take real time on a loaded machine: wait generously. Looked for
# often: the test strikes while the reels still turn or the screen still loads.
for _ in $(seq 9000); do
  grep -q '^holding$' "$work/out" 2>/dev/null && break
  kill -0 "$gpid" 2>/dev/null || fail "the game ended before the test took its display"
  sleep 0.02
done
grep -q '^holding$' "$work/out" || fail "the game did not reach the point to hold within 180 s"

window=$(xdotool search --name '^Spinvale Slots II$' | head -1)
[ -n "$window" ] || fail "no game window on the display"
# From here on the game cannot save.
case $fault in
  folder_file)
    # The save folder becomes a file.
    mv "$work/tree/SavedGames" "$work/kept"
    touch "$work/tree/SavedGames"
    ;;
  read_only)
    # unshare executed the runner in place: its process is in the game's mount namespace.
    nsenter -t "$gpid" -m -- sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1"' sh \
      "$work/tree/SavedGames" || fail "could not make the save folder read-only"
    ! nsenter -t "$gpid" -m -- touch "$work/tree/SavedGames/probe" 2>/dev/null ||
      fail "the save folder is still writable"
    ;;
esac
case $action in
  kill)
    start=$(date +%s%N)
    kill_server
    ;;
  close)
    start=$(date +%s%N)
    xdotool windowclose "$window"
    ;;
  save_error)
    # Leaving the machine cannot save: a Save Error box comes up.
    xdotool windowfocus --sync "$window" key Escape
    for _ in $(seq 600); do
      box_up && break
      kill -0 "$gpid" 2>/dev/null || fail "the game ended before its Save Error box came up"
      sleep 0.1
    done
    box_up || fail "no Save Error box within 60 s"
    start=$(date +%s%N)
    kill_server
    ;;
esac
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
[ -n "$status" ] || fail "the game still runs 30 s after the test took its display (it hangs)"
gpid=
echo "$case: the game ended ${elapsed_ms} ms after the test took its display, status $status"
((status == 1)) || fail "exit status $status: expected 1, the game's own end without a display"
! grep -E -q 'Sanitizer|runtime error' "$work/err" || fail "a sanitizer report"
lines=$(grep -c 'the display was lost' "$work/err")
((lines == 1)) || fail "said $lines times on standard error that the display was lost, expected once"
((elapsed_ms <= bound_ms)) || fail "it took more than $bound_ms ms"
# Files are named as the player finds them, never by the game's "..\" paths; "saved" only when it was.
real=$(realpath "$work/tree")
save_real=$real/SavedGames/$(cat "$saves/LastPlayerInfo.cfg")
lost="Spinvale Slots II: the display was lost;"
case $fault in
  folder_file)
    lost+=" the game in play was settled, but the player could not be saved, and $save_real holds no earlier save"
    failure="Couldn't save the player file $save_real: the folder $real/SavedGames cannot be created" ;;
  read_only)
    lost+=" the game in play was settled, but the player could not be saved; their last save, $save_real, is kept"
    failure="Couldn't save the player file $save_real: Read-only file system" ;;
  *)
    lost+=" the game in play was settled and the player saved"
    failure= ;;
esac
grep -qxF "$lost" "$work/err" || fail "standard error does not say: $lost"
[ -z "$failure" ] || grep -qF "$failure" "$work/err" || fail "standard error does not say: $failure"
! grep -qF '..\' "$work/err" || fail "a file named by the game's own path instead of its real one"
saved=$work/tree/SavedGames
[ "$fault" = folder_file ] && saved=$work/kept
save=$(ls "$saved"/*.sav 2>/dev/null | head -1)
[ -n "$save" ] || fail "no save file"
[ "$(stat -c %s "$save")" = 12000 ] || fail "the save is not 12,000 bytes"
got=$(od -An -tu4 -j116 -N4 "$save" | tr -d ' ')
[ "$got" = "$bankroll" ] || fail "the saved bankroll is $got, expected $bankroll"
echo "PASS"
