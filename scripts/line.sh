#!/usr/bin/env bash
# line.sh SERIES LINK [SIMULATOR OPTION...]: a line of simulated drives of SERIES (4600KR, 4600VT,
# 4600DN or 4700HL) on a pseudo-terminal at LINK, ready for every command of the program:
#   stations 1, 2 and 3, three models of the series, each holding its model's factory settings,
#     but for the time the monitor wants at 0.0 s before it starts (4600KR Cn-27, 4700HL Cn-31);
#   station 1 running forward at 30 Hz from the start.
# It stays in the foreground until Ctrl+C or SIGTERM, then removes LINK. The simulator options
# given last (--quiet, --delay-ms ...) are passed on. The programs are those of build/release, or
# of the build folder PARVITUNE_BIN names.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${PARVITUNE_BIN:-$top/build/release}
if [ $# -lt 2 ]; then
  echo "usage: line.sh SERIES LINK [SIMULATOR OPTION...]" >&2
  exit 2
fi
series=$1
link=$2
shift 2
case "$series" in
  4600KR) models=(QXWKLPZC0050YR QXWKLPZC0010UW QXWKLPZC0002UW); zero=Cn-27 ;;
  4600VT) models=(QXWVLRZE0002YR QXWVLRZE0001UW QXWVLRZER500YR); zero= ;;
  4600DN) models=(QXWDLPZE0010UW QXWDLPZE0025UW QXWDLPZE0050YR); zero= ;;
  4700HL) models=(QXWHLPZE0025UW QXWHLPZE0010UW QXWHLPZE0050YR); zero=Cn-31 ;;
  *) echo "line.sh: \"$series\" is no series: 4600KR, 4600VT, 4600DN or 4700HL" >&2; exit 2 ;;
esac
drives=()
for i in 1 2 3; do drives+=("$i:$series:${models[i - 1]}"); done
# The factory settings as the simulator's register settings, one N:REG=WORD a line.
factory=$("$bin/parvitune-factoryregs" "${drives[@]}")
args=(--link "$link")
for d in "${drives[@]}"; do args+=(--station "$d"); done
while IFS= read -r setting; do
  [ -n "$setting" ] && args+=(--reg "$setting")
done <<<"$factory"
# Settings apply in their order: these come after the factory ones.
if [ -n "$zero" ]; then
  for i in 1 2 3; do args+=(--reg "$i:$zero=0000"); done
fi
args+=(--run 1:30.00)
exec "$bin/parvitune-drivesim" "${args[@]}" "$@"
