#!/usr/bin/env bash
# valgrind-wayland.sh: the program a native Wayland client of weston under valgrind, while the user
# connects to all stations and scrolls the multi-station monitor with the pointer over its windows
# (the busy pointer shown through the waits): the desktop test
# DesktopWaylandBusyPointerTest, its child (the program's side) run by valgrind. Reads of freed
# memory in Qt's Wayland client are what it looks for: it prints each, with its stack, and ends
# with status 1 when there is one. Run by hand (several minutes); the release build, since the
# sanitizers' builds do not run under valgrind.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
PARVITUNE_JOBS=${PARVITUNE_JOBS:-3} bash "$top/scripts/build.sh" release test_platform_qt_desktop parvitune-drivesim
command -v valgrind >/dev/null 2>&1 || apt-get install -y valgrind
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# The child's own status is the test's: valgrind's errors are judged from its log.
export PARVITUNE_TEST_WAYLAND_WRAPPER="$(command -v valgrind) --log-file=$logs/valgrind.%p --num-callers=30"
set +e
"$top/build/release/test_platform_qt_desktop" --gtest_filter='DesktopWaylandBusyPointerTest.*'
status=$?
set -e
# An error of valgrind's is a paragraph of its log: "Invalid read ..." and its stack. Those whose
# stack runs through Qt's Wayland client are printed, but for its display's own teardown at the
# process's end (Qt 6.4 destroys its event queues after the connection), which no work of the
# program's reaches.
found=$(awk '
    /== (Invalid (read|write)|Invalid free|Mismatched free)/ { block = $0 "\n"; inside = 1; next }
    inside && /==[0-9]+== *$/ { if (block ~ /libQt6WaylandClient/ && block !~ /~QWaylandDisplay/) { printf "%s\n", block; n++ } inside = 0; next }
    inside { block = block $0 "\n" }
' "$logs"/valgrind.* 2>/dev/null || true)
if [ -n "$found" ]; then
    printf '%s\n' "$found"
    echo "valgrind-wayland: reads or frees of freed memory in Qt's Wayland client (above)" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "valgrind-wayland: the test failed (status $status), with no fault of Qt's Wayland client found" >&2
    exit "$status"
fi
echo "valgrind-wayland: no read or free of freed memory in Qt's Wayland client"
