#!/usr/bin/env bash
# One PNG contact sheet per machine, for a reviewer to see the placeholder art as a player does: each
# machine's own svplay script (tests/scripts) is played with shots taken of the machine's first view, its
# paytable page (the PAYS button at the top right, closed again at the bottom right) and the views after
# every long wait of the script (the spins, the features and bonuses the script reaches). Video poker
# shows its pays on its own face, and ZERUR ADEDI its patterns on the card screen: they have no page.
#
#   scripts/contact_sheets.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR holds svplay and svdatagen: by default the test run's build-release when it has svplay, else
# run.sh's build. Both are brought up to date there first (a tree not yet configured is configured as
# run.sh does). The data tree is the one that goes with the build: run.sh's ./data for run.sh's build,
# else BUILD_DIR/data (the one the test run's datagen_tree writes); either is written first when it is
# missing or was written from another manifest or generator (scripts/data_tree.sh, as run.sh does).
# OUT_DIR defaults to contact-sheets/. A script that gives no shot leaves its log there (NAME.log).
# SHEET_SCRIPTS=DIR plays the scripts of another folder instead (a few machines). SV_JOBS sets the number
# of parallel build jobs (nproc by default).
# Needs ImageMagick's montage. Not part of the test run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
default_build=$here/build-release
[ -x "$default_build/tools/svplay/svplay" ] || default_build=$here/build
build=$(realpath -m "${1:-$default_build}")
out=$(realpath -m "${2:-contact-sheets}")
svplay="$build/tools/svplay/svplay"
# run.sh's build plays on run.sh's tree at the top, not on a second copy written beside the build.
if [ "$build" = "$(realpath -m "$here/build")" ]; then data=$here/data; else data=$build/data; fi
command -v montage >/dev/null || { echo "contact_sheets: needs ImageMagick's montage" >&2; exit 2; }
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf  # the titles (the default font may be missing)
if [ ! -e "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSV_TESTS=OFF
fi
cmake --build "$build" -j "${SV_JOBS:-$(nproc)}" --target svplay svdatagen
bash "$here/scripts/data_tree.sh" "$build/tools/datagen/svdatagen" "$data"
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
    # and the paytable; then the rest with a shot after each wait of 2.5 s or more. ZERUR ADEDI plays
    # from the bankroll, so its main view is taken as it opens. Checks are left out: a sheet should show
    # every view even where the extra clicks would upset one. A script's own shots land with the others.
    awk -v dir="$shots" '
        BEGIN { screen = -1; opened = 0; n = 0; views = 0 }
        function main() {
            opened = 1
            print "wait 500"; print "shot " dir "/1-main.bmp"
        }
        /^expect-/ {
            if ($1 == "expect-screen") {
                screen = $2 == "none" ? -1 : $2 + 0
                if (screen == 18 && !opened) main()
            }
            # The money inserted (the popup that opens on entering is closed): the main view and the page.
            if (screen >= 0 && screen <= 44 && !opened && $1 == "expect-bankroll") {
                main()
                if (screen < 27 || screen > 31) {
                    print "click 756 46"; print "wait 500"; print "shot " dir "/2-pays.bmp"
                    print "click 756 567"; print "wait 300"
                }
            }
            next
        }
        function view() { printf "shot %s/3-view%02d.bmp\n", dir, ++views }
        $1 == "shot" { view(); next }
        { print }
        opened && $1 == "wait" && $2 >= 2500 && n < 6 { n++; view() }
' "$script" >"$work/$name.svs"
    saves=$(sed -n 's/^# saves: //p' "$script" | head -1)
    args=(--data "$data")
    [ -n "$saves" ] && args+=(--saves "$here/tests/fixtures/saves/$saves")
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        timeout 300 "$svplay" "${args[@]}" "$work/$name.svs" >"$work/$name.log" 2>&1 || true
    rm -f "$out/$name.log"
    if ! ls "$shots"/*.bmp >/dev/null 2>&1; then
        cp "$work/$name.log" "$out/$name.log"
        echo "contact_sheets: $name: no shots; its log, $out/$name.log, ends:" >&2
        tail -n 5 "$out/$name.log" | sed 's/^/    /' >&2
        continue
    fi
    montage "$shots"/*.bmp -font "$font" -tile 4x -geometry 400x300+4+4 -title "$name" "$out/$name.png"
    echo "$out/$name.png"
done
