#!/usr/bin/env bash
# Installs the Debian packages a task needs, only when some are missing.
#   deps.sh run   building and running the game and SVPatch (scripts/run.sh)
#   deps.sh       that and the test, benchmark and fuzz tools (scripts/test.sh)
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config libsdl2-dev libavformat-dev libavcodec-dev libavutil-dev
      libswscale-dev libswresample-dev libfreetype-dev fonts-dejavu-core)
if [ "${1:-}" != run ]; then
  # Xvfb: a private X server for the tests that take the display or the window away under the game
  # (xdotool destroys the window and presses keys, xwininfo finds a message box).
  # clang builds the sanitizer tree and the fuzz targets; its sanitizer and libFuzzer runtimes come apart from
  # it (libclang-rt-14-dev). clang-format: scripts/check_format.sh.
  pkgs+=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format lld libstb-dev
         xvfb xdotool x11-utils)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
