#!/usr/bin/env bash
# Runs bench/screen_costs.cpp (machine entry times, every screen's frame costs, idle processor use of any
# screen) on the generated data tree under a private Xvfb, with a saved player:
#
#   bash bench/screen_costs.sh entry [ID...]  first visit and revisit of all 45 machines, or those (ms)
#   bash bench/screen_costs.sh frames [N]     tick and present of every screen: median, p99, max (ms)
#   bash bench/screen_costs.sh idle ID [S]    the main loop idle on screen ID (100 lobby, 96 cashier)
#   bash bench/screen_costs.sh tour [N]       the main loop through all 45 machines and back, N times (3):
#                                             resident memory at the lobby after each tour
#
# SV_COSTS names another screen_costs program (to compare builds), SV_DATA a data tree already written,
# SV_REALTIME=1 runs it and the X server at real-time priority (root only; a busy machine's load left out).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/run_tree.sh
[ -n "${SV_COSTS:-}" ] || build_game
costs=$(realpath "${SV_COSTS:-build-bench/bench/screen_costs}")
make_run_tree "$costs" lobby
start_xvfb
priority=()
if [ -n "${SV_REALTIME:-}" ]; then
  # On a busy machine the p99 measures the scheduler's time slices: the program and the X server at
  # real-time priority (needs root) leave other processes' load out of the figures.
  chrt -f -p 10 "$xvfb_pid"
  priority=(chrt -f 10)
fi
(cd "$run_dir/bin" && "${priority[@]}" "$costs" "$@")
