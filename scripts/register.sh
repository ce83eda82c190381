#!/usr/bin/env bash
# Registers DIR as the installed game in SVPatch's registry file, as an installer would, when that file
# is missing; an existing file is never touched (one line says when it names another tree).
# Usage: register.sh DIR
set -euo pipefail
dir=$(cd "$1" && pwd -P)
# Where SVPatch reads it: a relative XDG_CONFIG_HOME is ignored.
config=${XDG_CONFIG_HOME:-}
[[ $config == /* ]] || config=${HOME:?}/.config
reg=$config/spinvale/registry.reg
if [ -e "$reg" ] || [ -L "$reg" ]; then
  # Left as it is; say which tree SVPatch will patch when that is not this one: the last "Path" string of
  # its key, read as SVPatch reads it (escapes \\ and \" only; a UTF-16 export is not looked into here).
  named=$(awk -v want='hkey_local_machine\\software\\quorvex ziv\\spinvale slots ii' '
    { sub(/\r$/, "") }
    /^[ \t]*(;|$)/ { next }
    /^[ \t]*\[/ {
      h = tolower($0); sub(/^[ \t]*\[/, "", h); sub(/\][ \t]*$/, "", h); sub(/\\+$/, "", h)
      inkey = h == want; next
    }
    inkey && match(tolower($0), /^[ \t]*"path"[ \t]*=[ \t]*"/) {
      v = substr($0, RLENGTH + 1); sub(/"[ \t]*$/, "", v); path = v
    }
    END { print path }' "$reg" 2>/dev/null | sed -E 's/\\(["\\])/\1/g') || true
  if [ -z "$named" ]; then
    echo "register.sh: $reg names no game folder this script can read (file left unchanged; $dir not registered)"
  elif [ "$named" != "$dir" ]; then
    echo "register.sh: SVPatch will patch $named, which $reg names, not $dir (file left unchanged)"
  fi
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
