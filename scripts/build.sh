#!/usr/bin/env bash
# build.sh [release|asan]: configures and builds into build/<kind>.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
case "$kind" in
  release) opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    opts=(-DCMAKE_BUILD_TYPE=Debug -DPARVITUNE_SANITIZE=ON) ;;
  *) echo "usage: build.sh [release|asan]" >&2; exit 2 ;;
esac
bash "$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build/$kind" -G Ninja "${opts[@]}" >/dev/null
cmake --build "$top/build/$kind" -j"$(nproc)"
