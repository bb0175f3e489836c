#!/usr/bin/env bash
# Installs what is missing, builds the game and runs the whole test suite twice: an optimised
# build, and a build under AddressSanitizer + UndefinedBehaviorSanitizer. Exits non-zero when
# any test fails. Window tests run under Xvfb when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"

# Both builds together need about 3.5 GB; say so up front rather than fail while linking.
free_kb="$(df -Pk . | awk 'NR==2 {print $4}')"
if [ "${free_kb:-0}" -lt 3500000 ]; then
  echo "warning: only $((free_kb / 1024)) MB free on this disk; the two builds need about 3500 MB" >&2
fi

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 2400x1200x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      sleep 1
      break
    fi
  done
fi
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for preset in release asan; do
  echo "==> $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "==> $preset tests"
  ctest --preset "$preset" -j"$jobs" || status=1
done

# The readers of stored and outside data under libFuzzer, each for a bounded time (about 30 s,
# FUZZ_SECONDS to change it) on a temporary copy of its seed corpus: the repository is never
# written. Needs Clang; skipped with a note without it. See docs/fuzzing.md.
if command -v clang++ >/dev/null; then
  echo "==> fuzz build"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIDESTREET_FUZZ=ON \
    -DSIDESTREET_TESTS=OFF -DSIDESTREET_BENCH=OFF -DSIDESTREET_WERROR=ON >/dev/null
  cmake --build build/fuzz -j"$jobs" --target fuzzers
  echo "==> fuzzing (${FUZZ_SECONDS:-30} s each)"
  scripts/fuzz.sh "${FUZZ_SECONDS:-30}" || status=1
else
  echo "note: clang++ not found; the fuzz targets were not run" >&2
fi
exit $status
