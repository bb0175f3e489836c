#!/usr/bin/env bash
# Runs the game headless on a fresh data folder: the boot scene must load first and open the
# menu "garage-hub" about a second later (the consent form, answered at once here, stops the
# clock while it is up); a second run on the same folder, once a save exists, must not report a
# missing save.
set -u
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

out="$("$game" --headless --seconds 4 --data "$data" --set consent.answer=consent 2>&1)" || { echo "$out"; echo "game exited with an error"; exit 1; }
boot_line="$(grep -m1 'scene loaded: Boot' <<<"$out")"
menu_line="$(grep -m1 'scene loaded: garage-hub' <<<"$out")"
[ -n "$boot_line" ] || { echo "$out"; echo "boot scene never loaded"; exit 1; }
[ -n "$menu_line" ] || { echo "$out"; echo "menu scene never opened"; exit 1; }
menu_time="$(sed -E 's/^\[ *([0-9.]+)\].*/\1/' <<<"$menu_line")"
awk -v t="$menu_time" 'BEGIN { exit !(t >= 1.0 && t <= 2.5) }' || { echo "$out"; echo "menu opened at $menu_time s, expected within 2.5 s"; exit 1; }
grep -q 'No save file found!' <<<"$out" || { echo "$out"; echo "first run should report the missing save"; exit 1; }

if [ -f "$data/save.data" ]; then
  out2="$("$game" --headless --seconds 2 --data "$data" 2>&1)" || { echo "$out2"; exit 1; }
  if grep -q 'No save file found!' <<<"$out2"; then echo "$out2"; echo "second run ignored the save"; exit 1; fi
fi
echo "boot -> garage-hub at ${menu_time} s"
