#!/usr/bin/env bash
# Prepares the data folder the page packs: the game's data as it is (its sprites are SVG, its sounds
# OGG) and the labels' font, Comic Neue Bold (SIL Open Font License, from Debian's fonts-comic-neue),
# cut down to the letters the game can show, with its licence beside it. The page tells the game where
# the font is (DG_FONT, see app/web/page.js). Usage: assets.sh DATA_DIR OUT_DIR.
set -euo pipefail
src=$1 out=$2
font=/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf
licence=/usr/share/doc/fonts-comic-neue/copyright
mkdir -p "$out"
# Copies keep their times, so that an unchanged file does not make the page be packed again.
find "$out" -mindepth 1 -maxdepth 1 ! -name fonts -exec rm -rf {} +
cp -a --no-preserve=ownership "$src"/. "$out"/

mkdir -p "$out/fonts"
subset=$out/fonts/ComicNeue-Bold.otf
if [ ! -f "$subset" ] || [ "$font" -nt "$subset" ] || [ -n "$(find "$src/scenes" -newer "$subset" -name '*.json' | head -1)" ]; then
  # Printable Latin-1 and every other character a scene's text holds.
  python3 - "$src/scenes" >"$out/fonts/letters.txt" <<'PY'
import json, pathlib, sys
letters = {chr(c) for c in range(0x20, 0x7f)} | {chr(c) for c in range(0xa0, 0x100)}
def walk(v):
    if isinstance(v, dict):
        for k, x in v.items():
            if k == "text" and isinstance(x, str): letters.update(x)
            walk(x)
    elif isinstance(v, list):
        for x in v: walk(x)
for f in pathlib.Path(sys.argv[1]).glob("*.json"): walk(json.loads(f.read_text(encoding="utf-8")))
print("".join(sorted(letters)))
PY
  pyftsubset "$font" --text-file="$out/fonts/letters.txt" --output-file="$subset" \
    --layout-features='kern,liga' --no-hinting --desubroutinize
  rm -f "$out/fonts/letters.txt"
fi
cp -a "$licence" "$out/fonts/LICENSE-ComicNeue.txt"
