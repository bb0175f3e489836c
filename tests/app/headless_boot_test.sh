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
# Bad numbers and unreadable scripts end at once with a message and exit code 2.
for args in "--frame-time nan" "--frame-time 1e-30" "--seconds nan" "--script /dev/zero" "--script $data"; do
  # shellcheck disable=SC2086
  timeout 20 "$game" --headless --seconds 1 --data "$data" $args >/dev/null 2>"$data/err"; rc=$?
  [ "$rc" = 2 ] || { cat "$data/err"; echo "$args: exit code $rc, expected 2"; exit 1; }
  grep -q "sidestreet:" "$data/err" || { echo "$args: no message"; exit 1; }
done
# A directory where a settings file belongs is reported and skipped, never fatal.
odd="$data/odd"; mkdir -p "$odd/ads-sim.json" "$odd/prefs.json"
out3="$(timeout 60 "$game" --headless --seconds 1 --data "$odd" 2>&1)" || { echo "$out3"; echo "a directory named ads-sim.json stopped the game"; exit 1; }
grep -q "ads-sim.json: it is a directory" <<<"$out3" || { echo "$out3"; echo "no clear line for the directory"; exit 1; }

# A second copy on the same data folder refuses to start while the first runs (the running
# copy's lock stands in here: the same flock the game takes).
timeout 20 flock "$data/sidestreet.lock" "$game" --headless --seconds 1 --data "$data" >/dev/null 2>"$data/err"; rc=$?
[ "$rc" = 3 ] || { cat "$data/err"; echo "second copy: exit code $rc, expected 3"; exit 1; }
grep -q "another copy of the game is using" "$data/err" || { cat "$data/err"; echo "second copy: no clear message"; exit 1; }
echo "boot -> garage-hub at ${menu_time} s"
