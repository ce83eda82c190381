# Shared by the benchmark scripts: building the release program, a private run tree with a saved player,
# and a private Xvfb. Sourced, not run.
build_game() {
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSV_BENCH=ON -DSV_TESTS=OFF >/dev/null
  cmake --build build-bench -j "${SV_JOBS:-3}" --target spinvale svdatagen screen_costs >/dev/null
  [ -n "${SV_DATA:-}" ] || build-bench/tools/datagen/svdatagen --clean --out build-bench/data >/dev/null
}

run_dir=
xvfb_pid=
game_pid=
stop_run() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "$run_dir" ] && rm -rf "$run_dir"
  game_pid= xvfb_pid= run_dir=
  return 0
}
trap stop_run EXIT

# make_run_tree PROGRAM lobby|cashier: the data linked in, the program in bin/, a saved player for the lobby.
make_run_tree() {
  run_dir=$(mktemp -d)
  local entry
  for entry in "${SV_DATA:-build-bench/data}"/*; do
    case "$(basename "$entry")" in
      bin | SavedGames | LastPlayerInfo.cfg) ;;
      *) ln -s "$(realpath "$entry")" "$run_dir/" ;;
    esac
  done
  mkdir "$run_dir/bin" "$run_dir/SavedGames"
  cp "$1" "$run_dir/bin/Spinvale Slots II"
  if [ "$2" = lobby ]; then
    cp tests/fixtures/saves/one_player/*.sav "$run_dir/SavedGames/"
    cp tests/fixtures/saves/one_player/LastPlayerInfo.cfg "$run_dir/"
  fi
}

# A private Xvfb on a free display; DISPLAY set for what follows.
start_xvfb() {
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }
  Xvfb -displayfd 5 -screen 0 "${SV_XVFB_SCREEN:-1024x768x24}" -nolisten tcp 5>"$run_dir/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$run_dir/display" ] && break
    sleep 0.1
  done
  [ -s "$run_dir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$run_dir/display")" SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER
}
