#!/usr/bin/env bash
# Runs the game headless on a fresh data folder: the boot scene must load first and open the
# menu "garage-hub" about 10.1 s of game time later; a second run on the same folder, once a
# save exists, must not report a missing save.
set -u
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

out="$("$game" --headless --seconds 12 --data "$data" 2>&1)" || { echo "$out"; echo "game exited with an error"; exit 1; }
boot_line="$(grep -m1 'scene loaded: Boot' <<<"$out")"
menu_line="$(grep -m1 'scene loaded: garage-hub' <<<"$out")"
[ -n "$boot_line" ] || { echo "$out"; echo "boot scene never loaded"; exit 1; }
[ -n "$menu_line" ] || { echo "$out"; echo "menu scene never opened"; exit 1; }
menu_time="$(sed -E 's/^\[ *([0-9.]+)\].*/\1/' <<<"$menu_line")"
awk -v t="$menu_time" 'BEGIN { exit !(t >= 10.0 && t <= 10.3) }' || { echo "menu opened at $menu_time s, expected about 10.1 s"; exit 1; }
grep -q 'No save file found!' <<<"$out" || { echo "$out"; echo "first run should report the missing save"; exit 1; }

if [ -f "$data/save.data" ]; then
  out2="$("$game" --headless --seconds 2 --data "$data" 2>&1)" || { echo "$out2"; exit 1; }
  if grep -q 'No save file found!' <<<"$out2"; then echo "$out2"; echo "second run ignored the save"; exit 1; fi
fi
echo "boot -> garage-hub at ${menu_time} s"
