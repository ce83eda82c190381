#!/usr/bin/env bash
# A named pipe in place of the intro movie is a missing movie: the game starts and goes on to the cashier
# instead of waiting for a writer for ever. Usage: fifo_movie.sh SVPLAY DATA_TREE
set -uo pipefail
svplay=$1 data=$2
work=$(mktemp -d /tmp/fifo-movie-XXXXXX)
trap 'rm -rf "$work"' EXIT

# The data tree with its own movies folder: the end movie linked, a FIFO for the intro.
mkdir -p "$work/root/movies"
for entry in "$data"/*; do
  case "$(basename "$entry")" in movies | bin | SavedGames | LastPlayerInfo.cfg) ;; *) ln -s "$entry" "$work/root/" ;; esac
done
intro=
for movie in "$data"/movies/*; do
  name=$(basename "$movie")
  if [ "${name,,}" = spinvale2intro.avi ]; then intro=$name; else ln -s "$movie" "$work/root/movies/"; fi
done
[ -n "$intro" ] || { echo "FAIL: no intro movie in $data/movies"; exit 1; }
mkfifo "$work/root/movies/$intro"

printf 'frames 3\nexpect-screen 96\n' >"$work/fifo.svs"
"$svplay" --data "$work/root" "$work/fifo.svs" || { echo "FAIL: the game did not reach the cashier"; exit 1; }
echo PASS
