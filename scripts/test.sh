#!/usr/bin/env bash
# Builds everything twice with warnings as errors and runs every test on both: the sanitizer build
# (AddressSanitizer, UndefinedBehaviorSanitizer) and the release build a player runs, the latter under
# glibc's heap checks, which catch what uninstrumented libraries (FFmpeg) write past their buffers.
# SV_JOBS sets the number of parallel jobs in all (nproc by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${SV_JOBS:-$(nproc)}
# The sanitizer tree at -O1 with line tables only: the sanitizers' own advice, enough for their stack
# traces, and much quicker to compile and link than full debug information. lld links both trees.
lld=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  "${lld[@]}" -DSV_WERROR=ON -DSV_SANITIZE=ON -DSV_TESTS=ON
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release "${lld[@]}" -DSV_WERROR=ON -DSV_SANITIZE=OFF -DSV_TESTS=ON
# Both trees at once, so neither's last serial links leave a core idle; SV_JOBS is the total of both.
if ((jobs >= 2)); then
  cmake --build build-test -j $(((jobs + 1) / 2)) &
  test_build=$!
  cmake --build build-release -j $((jobs / 2)) &
  release_build=$!
  wait "$test_build"
  wait "$release_build"
else
  cmake --build build-test -j 1
  cmake --build build-release -j 1
fi
if [ -d fuzz ] && ls fuzz/*_fuzz.cpp >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build-fuzz -j "$jobs"
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
(
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
  ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 300
)
(
  # glibc 2.34 and later honour MALLOC_CHECK_ only with its debugging allocator preloaded; 165 fills freed
  # and fresh blocks with a pattern so stale reads show.
  export LD_PRELOAD=libc_malloc_debug.so.0 MALLOC_CHECK_=3 MALLOC_PERTURB_=165
  ctest --test-dir build-release -j "$jobs" --output-on-failure --timeout 300
)
if [ -d build-fuzz ]; then
  ctest --test-dir build-fuzz -j "$jobs" --output-on-failure --timeout 300
fi
