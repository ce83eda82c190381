#!/usr/bin/env bash
# Start-up time and memory of the game under a virtual X display (Xvfb): the time from starting the
# program to its first frame shown (the intro), and, once it idles at the lobby, its resident memory now
# and at its peak. Prints one table row per run; SV_RUNS (3) runs.
#
#   bash bench/startup.sh
#
# SV_GAME names a game program to measure instead of this tree's release build (to compare two builds; it
# must print "presenting: ..." on standard error at its first frame when SV_SHOW_PRESENT is set, as this
# tree's does). SV_SETTLE_SECONDS (8) is the wait for the lobby, SV_XVFB_SCREEN the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/run_tree.sh
game=${SV_GAME:-build-bench/Spinvale Slots II}
[ -n "${SV_GAME:-}" ] || build_game
printf "%-10s %12s %14s %14s  %s\n" run "first frame" "RSS at lobby" "peak RSS" presenting
for run in $(seq "${SV_RUNS:-3}"); do
  make_run_tree "$game" lobby
  start_xvfb
  start_ns=$(date +%s%N)
  (cd "$run_dir/bin" && SV_SHOW_PRESENT=1 exec "./Spinvale Slots II" 2>"$run_dir/err") &
  game_pid=$!
  first_ms=
  for _ in $(seq 2000); do
    if grep -q presenting "$run_dir/err" 2>/dev/null; then first_ms=$((($(date +%s%N) - start_ns) / 1000000)); break; fi
    sleep 0.005
  done
  sleep "${SV_SETTLE_SECONDS:-8}"
  rss=$(awk '/VmRSS/ { print $2 }' "/proc/$game_pid/status")
  hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$game_pid/status")
  printf "%-10s %9s ms %11.1f MB %11.1f MB  %s\n" "$run" "${first_ms:-?}" "$(echo "$rss / 1024" | bc -l)" \
    "$(echo "$hwm / 1024" | bc -l)" "$(grep -h presenting "$run_dir/err" | head -1 | cut -d' ' -f2-)"
  stop_run
done
