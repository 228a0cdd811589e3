#!/bin/sh
# RunTest.sh LOCALES PROGRAM ARGS...: runs one test program in folders of its own (home, settings,
# cache, data, runtime and temporary files), removed when it ends, so that no test reads or
# writes the user's; in a fixed locale, with the build's locales (LOCALES) found as well.
set -u
locales=$1
shift
top=$(mktemp -d "${TMPDIR:-/tmp}/parvitune-test.XXXXXX") || exit 1
trap 'rm -rf "$top"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
for d in home config cache data state runtime tmp; do
  mkdir -m 700 "$top/$d" || exit 1
done
export HOME="$top/home" XDG_CONFIG_HOME="$top/config" XDG_CACHE_HOME="$top/cache" \
  XDG_DATA_HOME="$top/data" XDG_STATE_HOME="$top/state" XDG_RUNTIME_DIR="$top/runtime" TMPDIR="$top/tmp"
unset LC_ALL LANGUAGE LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES
export LANG=C.UTF-8 LOCPATH="$locales"
"$@"
