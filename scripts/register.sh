#!/usr/bin/env bash
# Registers DIR as the installed game in SVPatch's registry file, as an installer would, when that file
# is missing; an existing file is never touched.  Usage: register.sh DIR
set -euo pipefail
dir=$(cd "$1" && pwd -P)
# Where SVPatch reads it: a relative XDG_CONFIG_HOME is ignored.
config=${XDG_CONFIG_HOME:-}
[[ $config == /* ]] || config=${HOME:?}/.config
reg=$config/spinvale/registry.reg
if [ -e "$reg" ] || [ -L "$reg" ]; then
  exit 0
fi
if ((${#dir} > 127)); then
  echo "register.sh: $dir is longer than the 127 bytes SVPatch takes; not registered" >&2
  exit 0
fi
mkdir -p "$(dirname "$reg")"
escaped=${dir//\\/\\\\}
escaped=${escaped//\"/\\\"}
# noclobber: a file made meanwhile by someone else stays theirs.
(set -C; printf '[HKEY_LOCAL_MACHINE\\Software\\Quorvex Ziv\\Spinvale Slots II]\n"Path"="%s"\n' "$escaped" >"$reg") \
  2>/dev/null || exit 0
echo "Registered $dir for SVPatch in $reg"
