#!/usr/bin/env bash
# Writes the placeholder data tree into DIR with GENERATOR (svdatagen) when it is missing or was written
# from another manifest or generator; otherwise leaves it as it is. DIR/.generated keeps the checksums of
# the manifest and the generator it was written from: a rebuild may relink the generator unchanged, so
# only a real change writes the tree again. --clean replaces the generated directories only: DIR/bin,
# DIR/SavedGames and DIR/LastPlayerInfo.cfg stay.
# Usage: data_tree.sh GENERATOR DIR
set -euo pipefail
generator=$1
dir=$2
manifest=$(cd "$(dirname "$0")/.." && pwd)/tools/datagen/manifest.txt
stamp=$dir/.generated
sums=$(sha256sum "$manifest" "$generator" | cut -d' ' -f1)
if [ ! -e "$stamp" ] || { { [ "$manifest" -nt "$stamp" ] || [ "$generator" -nt "$stamp" ]; } &&
                          [ "$(cat "$stamp")" != "$sums" ]; }; then
  "$generator" --clean --out "$dir"
fi
echo "$sums" > "$stamp"
