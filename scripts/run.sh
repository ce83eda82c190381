#!/usr/bin/env bash
# Builds the game, writes the placeholder data tree into ./data when it is missing or out of date,
# and starts the game from the tree's bin/ directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSV_TESTS=OFF
cmake --build build -j "$(nproc)"

generator=build/tools/datagen/svdatagen
manifest=tools/datagen/manifest.txt
stamp=data/.generated
# A rebuild may relink the generator unchanged: the stamp keeps checksums, so only a real change regenerates.
sums=$(sha256sum "$manifest" "$generator" | cut -d' ' -f1)
if [ ! -e "$stamp" ] || { { [ "$manifest" -nt "$stamp" ] || [ "$generator" -nt "$stamp" ]; } &&
                          [ "$(cat "$stamp")" != "$sums" ]; }; then
  # --clean replaces the generated directories only; data/SavedGames and data/LastPlayerInfo.cfg stay.
  "$generator" --clean --out data
fi
echo "$sums" > "$stamp"

game="build/Spinvale Slots II"
cat <<'MSG'
To run the game on a real data tree instead, copy the program into that tree's bin/ directory
and start it there (it finds its pictures and sounds through ..\gfx\, ..\sounds\ and so on):
    cp "build/Spinvale Slots II" /path/to/tree/bin/
    cd /path/to/tree/bin && "./Spinvale Slots II"
MSG
if [ ! -x "$game" ]; then
  echo "run.sh: the game program \"$game\" was not built (app/main.cpp is not there yet);" >&2
  echo "        the data tree is ready in ./data." >&2
  exit 1
fi
cp "$game" data/bin/
cd data/bin
exec "./Spinvale Slots II"
