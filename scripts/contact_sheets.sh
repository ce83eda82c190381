#!/usr/bin/env bash
# One PNG contact sheet per machine, for a reviewer to see the placeholder art as a player does: each
# machine's own svplay script (tests/scripts) is played with shots taken of the machine's first view, its
# paytable page (the PAYS button at the top right, closed again at the bottom right) and the views after
# every long wait of the script (the spins, the features and bonuses the script reaches).
#
#   scripts/contact_sheets.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR (default build-release) holds svplay and the data tree its datagen_tree test wrote
# (BUILD_DIR/data; written here with svdatagen when missing). OUT_DIR defaults to contact-sheets/.
# SHEET_SCRIPTS=DIR plays the scripts of another folder instead (a few machines).
# Needs ImageMagick's montage. Not part of the test run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-build-release}")
out=$(realpath -m "${2:-contact-sheets}")
svplay="$build/tools/svplay/svplay"
data="$build/data"
command -v montage >/dev/null || { echo "contact_sheets: needs ImageMagick's montage" >&2; exit 2; }
[ -x "$svplay" ] || { echo "contact_sheets: no $svplay (build first)" >&2; exit 2; }
[ -d "$data/gfx" ] || "$build/tools/datagen/svdatagen" --out "$data"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The scripts that play one machine; the others play the shell.
machines=$(grep -l '^expect-screen \([0-9]\|[1-3][0-9]\|4[0-4]\)$' "${SHEET_SCRIPTS:-$here/tests/scripts}"/*.svs)
for script in $machines; do
    name=$(basename "$script" .svs)
    shots="$work/$name"
    mkdir -p "$shots"
    # As written up to the first bankroll check on the machine (the money inserted); then the main view
    # and the paytable; then the rest with a shot after each wait of 3 s or more. Checks are left out:
    # a sheet should show every view even where the extra clicks would upset one.
    awk -v dir="$shots" '
        BEGIN { entered = 0; opened = 0; n = 0 }
        /^expect-/ {
            if ($1 == "expect-screen" && $2 + 0 <= 44 && $2 != "none") entered = 1
            # The money inserted (the popup that opens on entering is closed): the main view and the page.
            if (entered && !opened && $1 == "expect-bankroll") {
                opened = 1
                print "wait 500"; print "shot " dir "/1-main.bmp"
                print "click 756 46"; print "wait 500"; print "shot " dir "/2-pays.bmp"
                print "click 756 567"; print "wait 300"
            }
            next
        }
        { print }
        opened && $1 == "wait" && $2 >= 3000 && n < 6 { n++; print "shot " dir "/3-view" n ".bmp" }
' "$script" >"$work/$name.svs"
    saves=$(sed -n 's/^# saves: //p' "$script" | head -1)
    args=(--data "$data")
    [ -n "$saves" ] && args+=(--saves "$here/tests/fixtures/saves/$saves")
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        timeout 300 "$svplay" "${args[@]}" "$work/$name.svs" >"$work/$name.log" 2>&1 || true
    if ! ls "$shots"/*.bmp >/dev/null 2>&1; then
        echo "contact_sheets: $name: no shots (see its log: $(tail -1 "$work/$name.log"))" >&2
        continue
    fi
    montage "$shots"/*.bmp -tile 4x -geometry 400x300+4+4 -title "$name" "$out/$name.png"
    echo "$out/$name.png"
done
