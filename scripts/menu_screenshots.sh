#!/usr/bin/env bash
# Pictures of the menu's panels in a real window (under Xvfb when there is no display), each
# reached by an input script from tests/menu/scripts. Writes docs/screenshots/<panel>.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${GAME:-$root/build/release/app/sidestreet}"
out="${OUT:-$root/docs/screenshots}"
mkdir -p "$out"
run() {
    local name="$1" scene="$2" after="$3"
    local data
    data="$(mktemp -d)"
    local cmd=("$game" --scene "$scene" --data "$data" --width 1920 --height 1080
               --set consent.status=not_required --script "$root/tests/menu/scripts/$name.txt" --screenshot "$out/$name.png" --after "$after")
    if [ -n "${DISPLAY:-}" ]; then "${cmd[@]}"; else xvfb-run -a -s "-screen 0 1920x1080x24" "${cmd[@]}"; fi
    rm -rf "$data"
    echo "$out/$name.png"
}
run privacy Privacy 1
for panel in main_menu car_selection character_selection mode_selection level_selection daily_reward store \
             settings not_enough_coins; do
    run "$panel" garage-hub 2.5
done
run loading garage-hub 5
