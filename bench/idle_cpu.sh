#!/usr/bin/env bash
# Idle processor use of the game: starts the release build on the generated data tree under a virtual X
# display (Xvfb: no vertical sync), lets a saved player's start-up run through the intro to the lobby, and
# reports the processor time the game took over the next seconds as a fraction of one core.
#
#   bash bench/idle_cpu.sh
#
# SV_IDLE_SCREEN=cashier starts without a saved player, so the game idles at the cashier instead.
# SV_IDLE_SECONDS (10) is the measured span, SV_SETTLE_SECONDS (8) the wait for the lobby (the generated
# intro movie lasts 4 s). SDL_RENDER_DRIVER may pick the renderer (opengl, software, ...). SV_GAME may name
# a game program to measure instead of the one this script builds (to compare two builds), SV_XVFB_SCREEN
# the virtual screen (1024x768x24). The way frames reach the window is printed last. Any screen id, a
# machine's too: bench/screen_costs.sh idle ID.
#
#   SV_BASE_COSTS=OTHER/screen_costs bash bench/idle_cpu.sh compare ID...
#
# compares two builds in one interleaved run: for each screen id (100 the lobby, 96 the cashier, a machine's
# id), SV_ROUNDS (3) rounds of SV_IDLE_SECONDS (6) idle on it, the other build's screen_costs and this
# build's (SV_COSTS, or built here) in turn, each under a private Xvfb; one table of the medians.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if ! command -v Xvfb >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq xvfb
fi
if [ "${1:-}" = compare ]; then
  shift
  [ $# -gt 0 ] || { echo "usage: SV_BASE_COSTS=PROGRAM bash bench/idle_cpu.sh compare ID..." >&2; exit 2; }
  base=$(realpath "${SV_BASE_COSTS:?SV_BASE_COSTS names the screen_costs program of the other build}")
  source bench/run_tree.sh
  [ -n "${SV_COSTS:-}" ] || build_game
  this=$(realpath "${SV_COSTS:-build-bench/bench/screen_costs}")
  # One idle run: prints the share of a core, or "-" when the screen was not reached.
  idle_share() {
    make_run_tree "$1" lobby
    start_xvfb
    local line
    line=$(cd "$run_dir/bin" && "./Spinvale Slots II" idle "$2" "${SV_IDLE_SECONDS:-6}" 2>/dev/null | grep "of a core" || true)
    stop_run
    [ -n "$line" ] && echo "$line" | sed 's/.*: \([0-9.]*\) of a core/\1/' || echo -
  }
  median() { tr ' ' '\n' | grep -v '^-*$' | sort -g | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "-" }'; }
  printf "%-8s %12s %12s   (share of a core, median of %s rounds, interleaved)\n" screen other this "${SV_ROUNDS:-3}"
  for id in "$@"; do
    a= b=
    for _ in $(seq "${SV_ROUNDS:-3}"); do
      a="$a $(idle_share "$base" "$id")"
      b="$b $(idle_share "$this" "$id")"
    done
    printf "%-8s %12s %12s\n" "$id" "$(echo $a | median)" "$(echo $b | median)"
  done
  exit 0
fi

measure=${SV_IDLE_SECONDS:-10}
settle=${SV_SETTLE_SECONDS:-8}

# SV_DATA names a data tree already written; then nothing is built (give SV_GAME too).
data=${SV_DATA:-build-bench/data}
if [ -z "${SV_DATA:-}" ]; then
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSV_BENCH=ON -DSV_TESTS=OFF >/dev/null
  cmake --build build-bench -j "${SV_JOBS:-$(nproc)}" --target spinvale svdatagen
  build-bench/tools/datagen/svdatagen --clean --out build-bench/data >/dev/null
fi

# A run tree of its own: the data linked in, the program in bin/, a saved player who starts at the lobby.
run=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$run"
}
trap cleanup EXIT
for entry in "$data"/*; do
  case "$(basename "$entry")" in
    bin | SavedGames | LastPlayerInfo.cfg) ;;
    *) ln -s "$(realpath "$entry")" "$run/" ;;
  esac
done
mkdir "$run/bin" "$run/SavedGames"
cp "${SV_GAME:-build-bench/Spinvale Slots II}" "$run/bin/Spinvale Slots II"
if [ "${SV_IDLE_SCREEN:-lobby}" = lobby ]; then
  cp tests/fixtures/saves/one_player/*.sav "$run/SavedGames/"
  cp tests/fixtures/saves/one_player/LastPlayerInfo.cfg "$run/"
fi

# Xvfb picks a free display number and writes it to the file once it listens.
Xvfb -displayfd 5 -screen 0 "${SV_XVFB_SCREEN:-1024x768x24}" -nolisten tcp 5>"$run/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$run/display" ] && break
  sleep 0.1
done
[ -s "$run/display" ] || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
display_number=$(cat "$run/display")
export DISPLAY=":$display_number" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

(cd "$run/bin" && SV_SHOW_PRESENT=1 exec "./Spinvale Slots II" 2>"$run/err") &
game_pid=$!
sleep "$settle"
# utime + stime: fields 14 and 15 of /proc/PID/stat, counted after the parenthesised program name (which
# holds spaces).
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
kill -0 "$game_pid" 2>/dev/null || { echo "idle_cpu: the game ended during start-up" >&2; exit 1; }
start_ticks=$(cpu_ticks "$game_pid")
xvfb_start=$(cpu_ticks "$xvfb_pid")
start_ns=$(date +%s%N)
sleep "$measure"
end_ticks=$(cpu_ticks "$game_pid")
xvfb_end=$(cpu_ticks "$xvfb_pid")
end_ns=$(date +%s%N)
kill -0 "$game_pid" 2>/dev/null || { echo "idle_cpu: the game ended during the measurement" >&2; exit 1; }
hz=$(getconf CLK_TCK)
# The X server's share (it receives every frame) is shown apart: it is not the game's own use.
awk -v where="${SV_IDLE_SCREEN:-lobby}" -v t=$((end_ticks - start_ticks)) -v x=$((xvfb_end - xvfb_start)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
  'BEGIN { s = ns / 1e9
           printf "idle at the %s under Xvfb: %.3f of a core (%.2f s of processor time in %.2f s)\n",
                  where, t / hz / s, t / hz, s
           printf "Xvfb meanwhile: %.3f of a core\n", x / hz / s }'
grep -h presenting "$run/err" | head -1
