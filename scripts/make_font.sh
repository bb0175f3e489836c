#!/usr/bin/env bash
# Makes the interface font shipped in assets/fonts: DejaVu Sans and DejaVu Sans Bold cut down to
# the characters the interface draws (engine/ui/controls.cpp, interfaceCodepoints), without
# hinting (the atlas is baked as signed distances) or layout tables (the interface neither
# kerns nor shapes). The whole faces are over half a megabyte each; these are under 30 KB.
# Needs the Debian packages fonts-dejavu-core and fonttools (pyftsubset).
# Usage: scripts/make_font.sh [output folder, default assets/fonts]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/assets/fonts}"
src=/usr/share/fonts/truetype/dejavu
# Keep in step with interfaceCodepoints(); tests/platform/font_asset_test.cpp checks the result.
unicodes="U+0020-007E,U+00A0-00FF"
unicodes+=",U+2013,U+2014,U+2022,U+2026,U+20AC,U+2190-2193,U+2605,U+2713,U+2715"
unicodes+=",U+2016,U+25C0,U+25B6,U+26A1,U+2699,U+21C4"
mkdir -p "$out"
for face in DejaVuSans DejaVuSans-Bold; do
    pyftsubset "$src/$face.ttf" --unicodes="$unicodes" --no-hinting --layout-features='' \
        --name-IDs='*' --name-languages='*' --notdef-outline --drop-tables+=FFTM \
        --output-file="$out/$face.ttf"
done
ls -l "$out"/*.ttf
