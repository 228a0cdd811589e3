#!/usr/bin/env bash
# build.sh [release|asan] [target...]: configures and builds into build/<kind> (only the targets
# named, or everything). PARVITUNE_JOBS sets how many compilers run at once (default: every core).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
shift $(( $# > 0 ? 1 : 0 ))
case "$kind" in
  release) opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    opts=(-DCMAKE_BUILD_TYPE=Debug -DPARVITUNE_SANITIZE=ON) ;;
  *) echo "usage: build.sh [release|asan] [target...]" >&2; exit 2 ;;
esac
bash "$top/scripts/deps.sh"
# A compiler cache, where one is installed, keeps rebuilds of several checkouts short.
if command -v ccache >/dev/null 2>&1; then opts+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$top" -B "$top/build/$kind" -G Ninja "${opts[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$top/build/$kind" -j"${PARVITUNE_JOBS:-$(nproc)}" "${targets[@]}"
