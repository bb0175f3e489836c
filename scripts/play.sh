#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target sidestreet
exec build/release/app/sidestreet "$@"
