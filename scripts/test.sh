#!/usr/bin/env bash
# Builds everything with warnings as errors and sanitizers, then runs every test (SV_JOBS overrides the
# number of parallel jobs, nproc by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${SV_JOBS:-$(nproc)}
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSV_WERROR=ON -DSV_SANITIZE=ON -DSV_TESTS=ON
cmake --build build-test -j "$jobs"
if [ -d fuzz ] && ls fuzz/*_fuzz.cpp >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build-fuzz -j "$jobs"
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 300
if [ -d build-fuzz ]; then
  ctest --test-dir build-fuzz -j "$jobs" --output-on-failure --timeout 300
fi
