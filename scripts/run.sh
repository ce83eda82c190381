#!/usr/bin/env bash
# Builds the game, writes the placeholder data tree into ./data when it is missing or out of date,
# registers it for SVPatch (when nothing is registered yet) and starts the game from the tree's bin/.
# SV_JOBS sets the number of parallel build jobs (nproc by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
jobs=${SV_JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSV_TESTS=OFF
cmake --build build -j "$jobs"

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
bash scripts/register.sh data

cp "build/Spinvale Slots II" data/bin/
echo "Starting Spinvale Slots II from data/bin"
cd data/bin
exec "./Spinvale Slots II"
