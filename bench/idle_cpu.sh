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
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if ! command -v Xvfb >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq xvfb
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
