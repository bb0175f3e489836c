#!/usr/bin/env bash
# Builds the optimised game and runs every benchmark binary (window benchmarks under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  Xvfb :97 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xvfb_pid=$!
  export DISPLAY=:97; sleep 1
fi
for b in $(find build/release/bench -type f -executable -name '*_bench' | sort); do
  echo "==> $b"
  "$b" "$@"
done
