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

bash scripts/data_tree.sh build/tools/datagen/svdatagen data
bash scripts/register.sh data

cp "build/Spinvale Slots II" data/bin/
echo "Starting Spinvale Slots II from data/bin"
cd data/bin
exec "./Spinvale Slots II"
