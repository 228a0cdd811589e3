#!/usr/bin/env bash
# Installs what is missing, builds and starts the program on the user's display. Unless
# PARVITUNE_COM1 points "COM1:" at a device (a real RS-485 adapter, e.g. /dev/ttyUSB0), a line of
# simulated drives is behind "COM1:" for as long as the program runs (scripts/line.sh): stations 1
# to 3 of the 4600KR series, or of the series PARVITUNE_SERIES names, with station 1 running.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Only what runs here is built (the tests are scripts/test.sh's).
bash "$top/scripts/build.sh" release parvitune parvitune-drivesim parvitune-factoryregs
bin="$top/build/release"
if [ -n "${PARVITUNE_COM1:-}" ]; then
  exec "$bin/parvitune" "$@"
fi
link="${TMPDIR:-/tmp}/parvitune-com1-$$"
PARVITUNE_BIN="$bin" bash "$top/scripts/line.sh" "${PARVITUNE_SERIES:-4600KR}" "$link" --quiet &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "$link" ] && break
  kill -0 "$sim" 2>/dev/null || { echo "the drive simulator did not start" >&2; exit 1; }
  sleep 0.1
done
PARVITUNE_COM1="$link" "$bin/parvitune" "$@"
