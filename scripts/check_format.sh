#!/usr/bin/env bash
# Fails when a C++ file of the checkout differs from what the repository's .clang-format makes of it, and
# names the files. Another clang-format major version lays some lines out differently, so the check runs
# with the version the tree is kept in (SV_CLANG_FORMAT names another program) and is skipped, saying so,
# with any other.
#   scripts/check_format.sh        check
#   scripts/check_format.sh --fix  format the drifted files in place
set -euo pipefail
cd "$(dirname "$0")/.."
kept_major=14
tool=${SV_CLANG_FORMAT:-clang-format}
fix=0
case "${1:-}" in
  --fix) fix=1 ;;
  "") ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac
if ! command -v "$tool" >/dev/null; then
  echo "format: $tool not found" >&2
  exit 1
fi
version=$("$tool" --version)
if [[ ! $version =~ version\ ([0-9]+)\. ]] || ((BASH_REMATCH[1] != kept_major)); then
  echo "format: skipped ($version; the tree is kept with clang-format $kept_major)"
  exit 0
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
# One run over every file: each drifted line is reported as "FILE:LINE:COLUMN: error: ...".
mapfile -t drifted < <("$tool" --dry-run "${files[@]}" 2>&1 |
  sed -nE 's/^(.+):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' | sort -u)
if ((${#drifted[@]} == 0)); then
  echo "format: ${#files[@]} files as .clang-format lays them out"
  exit 0
fi
if ((fix)); then
  "$tool" -i "${drifted[@]}"
  printf 'format: formatted %s\n' "${drifted[@]}"
  exit 0
fi
printf 'format: differs from .clang-format: %s\n' "${drifted[@]}" >&2
echo "format: ${#drifted[@]} files drifted; scripts/check_format.sh --fix formats them" >&2
exit 1
