#!/usr/bin/env bash
# build.sh [release|asan] [target...]: configures and builds into build/<kind> (only the targets
# named, or everything).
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
cmake -S "$top" -B "$top/build/$kind" -G Ninja "${opts[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$top/build/$kind" -j"$(nproc)" "${targets[@]}"
