#!/usr/bin/env bash
# Runs every fuzz target in build/fuzz for SECONDS (default 30) each, in parallel, on a
# temporary working corpus seeded from tests/fuzz/corpus/<name>. Nothing is written into the
# repository; findings (crash inputs) are copied to build/fuzz/findings/ and the run fails.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   e.g. scripts/fuzz.sh 3600 save_record
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in build/fuzz/*_fuzz; do [ -x "$f" ] && targets+=("$(basename "${f%_fuzz}")"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in build/fuzz (see docs/fuzzing.md)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  "build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$work/$t/artifacts/" -print_final_stats=1 \
    "$work/$t/corpus" "tests/fuzz/corpus/$t" >"$work/$t/log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(grep -m1 'stat::number_of_executed_units' "$work/$t/log" | awk '{print $2}')"
    echo "fuzz $t: ${runs:-?} inputs, no findings"
  else
    status=1
    echo "fuzz $t: FINDING" >&2
    grep -E "ERROR|SUMMARY|runtime error" "$work/$t/log" | head -5 >&2
    mkdir -p build/fuzz/findings
    cp "$work/$t/artifacts/"* build/fuzz/findings/ 2>/dev/null || true
    cp "$work/$t/log" "build/fuzz/findings/$t.log"
  fi
done
exit $status
