#!/usr/bin/env bash
# Checks the C++ files' formatting (.clang-format), builds everything twice with warnings as errors and runs
# every test on both: the sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer; clang) and the release
# build a player runs (GCC), the latter under glibc's heap checks, which catch what uninstrumented libraries
# (FFmpeg) write past their buffers.
# Every tree is built and run even when an earlier one fails, so one run shows every failure; the run ends
# with one line per tree (tests, failures, time) and fails if any tree did.
#   scripts/test.sh           everything, as CI runs it
#   scripts/test.sh --quick   the release tree's unit suites only (ctest label "unit"), for the edit-test loop
# SV_JOBS sets the number of parallel jobs in all (nproc by default). Each test's timeout is its own
# (tests/gtest/timeouts.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac
bash scripts/deps.sh
jobs=${SV_JOBS:-$(nproc)}
start=$SECONDS
summary=()
failed=0

# note TREE TEXT: one line of the closing summary.
note() {
  summary+=("$(printf '%-10s %s' "$1" "$2")")
}

# run_tests TREE DIR [ctest arguments]: runs a built tree's tests under the environment in test_env and
# notes its count, failures and time.
test_env=()
run_tests() {
  local tree=$1 dir=$2 began=$SECONDS status=0
  shift 2
  env "${test_env[@]}" ctest --test-dir "$dir" -j "$jobs" --output-on-failure "$@" 2>&1 | tee "$dir/ctest.log" ||
    status=$?
  # ctest's own tally: "97% tests passed, 2 tests failed out of 75"
  local tally total=? bad=?
  tally=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$dir/ctest.log" | tail -n 1 || true)
  if [[ $tally =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    bad=${BASH_REMATCH[1]}
    total=${BASH_REMATCH[2]}
  fi
  note "$tree" "$total tests, $bad failed, $((SECONDS - began)) s$([ "$status" = 0 ] || echo ' (FAILED)')"
  if ((status != 0)); then failed=1; fi
}

# The C++ files as the repository's .clang-format lays them out (scripts/check_format.sh names any that drift).
if format_out=$(bash scripts/check_format.sh 2>&1); then
  note format "$(tail -n 1 <<<"$format_out" | sed 's/^format: //')"
else
  printf '%s\n' "$format_out"
  note format "$(tail -n 1 <<<"$format_out" | sed 's/^format: //') (FAILED)"
  failed=1
fi

# The sanitizer tree at -O1 with line tables only: the sanitizers' own advice, enough for their stack
# traces, and much quicker to compile and link than full debug information. lld links both trees.
lld=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release "${lld[@]}" -DSV_WERROR=ON -DSV_SANITIZE=OFF -DSV_TESTS=ON
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# glibc 2.34 and later honour MALLOC_CHECK_ only with its debugging allocator preloaded; 165 fills freed
# and fresh blocks with a pattern so stale reads show.
release_env=(LD_PRELOAD=libc_malloc_debug.so.0 MALLOC_CHECK_=3 MALLOC_PERTURB_=165)

if ((quick)); then
  if cmake --build build-release -j "$jobs"; then
    test_env=("${release_env[@]}")
    run_tests release build-release -L unit
  else
    failed=1
    note release "build failed"
  fi
else
  # The sanitizer tree is built by clang and the release tree by the system's GCC, so every run holds the code
  # to both compilers' warnings at no extra build.
  cmake -S . -B build-test -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    "${lld[@]}" -DSV_WERROR=ON -DSV_SANITIZE=ON -DSV_TESTS=ON
  # Both trees at once, so neither's last serial links leave a core idle; SV_JOBS is the total of both.
  test_built=1 release_built=1
  if ((jobs >= 2)); then
    cmake --build build-test -j $(((jobs + 1) / 2)) &
    test_build=$!
    cmake --build build-release -j $((jobs / 2)) &
    release_build=$!
    wait "$test_build" || test_built=0
    wait "$release_build" || release_built=0
  else
    cmake --build build-test -j 1 || test_built=0
    cmake --build build-release -j 1 || release_built=0
  fi
  if ((test_built)); then
    test_env=(ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1)
    run_tests sanitizer build-test
  else
    failed=1
    note sanitizer "build failed"
  fi
  if ((release_built)); then
    test_env=("${release_env[@]}")
    run_tests release build-release
  else
    failed=1
    note release "build failed"
  fi
  if [ -d fuzz ] && ls fuzz/*_fuzz.cpp >/dev/null 2>&1; then
    if CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build build-fuzz -j "$jobs"; then
      test_env=()
      run_tests fuzz build-fuzz --timeout 300
    else
      failed=1
      note fuzz "build failed"
    fi
  fi
fi

echo
printf '%s\n' "${summary[@]}"
echo "all trees: $((SECONDS - start)) s, $([ "$failed" = 0 ] && echo passed || echo FAILED)"
exit "$failed"
