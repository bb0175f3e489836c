#!/usr/bin/env python3
"""Launch-to-drive timing on a second launch, headless and in the window.

A first launch plays the first run (privacy, consent, name, the day's reward) on a fresh data
folder. Each second launch then goes from the privacy scene through the boot and the menu to
level 1 (skipping its fly-over) or to the open world, tapping as quickly as a player would and
closing each ad at once.
The time is the wall clock from starting the process to the game's line "Player in control"
(the level's clock starts, or nothing covers the open world any more).

Usage: scripts/launch_to_drive.py [--game build/release/app/sidestreet] [--window]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

FIRST_RUN = """
at 0.5 press AcceptButton
at 3   press Button Consent
at 3.5 press SaveButton
at 4   press BackButton
"""
LEVEL_ONE = """
at 1.5 press PlayButton
at 1.7 press Mode1
at 1.9 press Level1
at 4.5 press SkipCutSceneButton
"""
OPEN_WORLD = """
at 1.5 press PlayButton
at 1.7 press Mode0
"""


def run(game, data, script, window, seconds, ads_answer="skip"):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
        path = f.name
    cmd = [game, "--data", data, "--script", path, "--set", "ads.answer=" + ads_answer,
           "--set", "consent.answer=consent"]
    if window:
        cmd += ["--scene", "Privacy", "--width", "1280", "--height", "720", "--seconds", str(seconds)]
    else:
        cmd += ["--headless", "--scene", "Privacy", "--seconds", str(seconds)]
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    found = None
    lines = []
    for line in proc.stdout:
        lines.append(line)
        if found is None and "Player in control" in line:
            found = (time.monotonic() - start, line.strip())
    proc.wait()
    os.unlink(path)
    return found, lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build/release/app/sidestreet"))
    ap.add_argument("--window", action="store_true", help="also time the window build (needs DISPLAY)")
    args = ap.parse_args()
    modes = [False] + ([True] if args.window else [])
    ok = True
    for window in modes:
        for name, script in (("level 1", LEVEL_ONE), ("open world", OPEN_WORLD)):
            data = tempfile.mkdtemp(prefix="sidestreet-timing-")
            try:
                run(args.game, data, FIRST_RUN, False, 6)
                found, lines = run(args.game, data, script, window, 20)
            finally:
                shutil.rmtree(data, ignore_errors=True)
            where = "window" if window else "headless"
            if not found:
                ok = False
                print(f"{where:8} {name:10}: never in control")
                sys.stdout.writelines(lines[-15:])
                continue
            wall, line = found
            game_time = line.split("]")[0].strip("[ ")
            print(f"{where:8} {name:10}: {wall:5.2f} s wall clock, game clock {game_time} s")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
