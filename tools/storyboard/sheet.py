#!/usr/bin/python3
"""Lays the pictures of one autoplay run (NNN-SCENE-STEP.png, from `doctor-game autoplay --shots DIR`) out on
one sheet: a title, then a labelled thumbnail per picture, six to a row, in the order they were taken.

    sheet.py TITLE OUT.png PICTURE.png...

Needs Debian's python3-pil and the Comic Neue font (fonts-comic-neue); scripts/storyboard.sh installs both.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

THUMB = (320, 180)
COLUMNS = 6
GAP, LABEL, TITLE = 14, 34, 70
FONT = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def label(path):
    # 012-GamePlay2-knife.png -> "12 GamePlay2: knife"
    stem = os.path.splitext(os.path.basename(path))[0]
    num, scene, step = (stem.split("-", 2) + ["", ""])[:3]
    return f"{int(num)}  {scene}: {step}"


def main():
    title, out, pictures = sys.argv[1], sys.argv[2], sys.argv[3:]
    rows = (len(pictures) + COLUMNS - 1) // COLUMNS
    w = COLUMNS * THUMB[0] + (COLUMNS + 1) * GAP
    h = TITLE + rows * (THUMB[1] + LABEL + GAP) + GAP
    sheet = Image.new("RGB", (w, h), (246, 248, 252))
    draw = ImageDraw.Draw(sheet)
    draw.text((GAP, 16), title, fill=(40, 50, 80), font=font(40))
    small = font(22)
    for i, p in enumerate(pictures):
        x = GAP + (i % COLUMNS) * (THUMB[0] + GAP)
        y = TITLE + (i // COLUMNS) * (THUMB[1] + LABEL + GAP)
        with Image.open(p) as im:
            im = im.convert("RGB")
            im.thumbnail(THUMB)
            sheet.paste(im, (x + (THUMB[0] - im.width) // 2, y))
        draw.rectangle([x - 1, y - 1, x + THUMB[0], y + THUMB[1]], outline=(200, 206, 220))
        draw.text((x + 4, y + THUMB[1] + 4), label(p), fill=(40, 50, 80), font=small)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    sheet.save(out, optimize=True)


if __name__ == "__main__":
    main()
