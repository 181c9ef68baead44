#!/usr/bin/env python3
"""Composes a scene file with the sprites into one SVG, for a look at the art in place before the game
draws it: preview.py SCENE OUT.svg [--on NAME ...] [--off NAME ...]. Objects that start inactive or with
their image off are left out unless named with --on. Canvas units, centre origin, y up, anchors centred."""
import argparse
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


SEQ = [0]


def inline(sprite, x, y, w, h, fill):
    """The sprite's file as a nested picture stretched to its rectangle (flipped back upright), ids made
    unique; a fill amount below 1 shows the left part only."""
    f = os.path.join(ROOT, "data", "sprites", sprite + ".svg")
    if not os.path.exists(f):
        return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#ff00ff" transform="scale(1 -1)"/>'
    SEQ[0] += 1
    t = open(f).read().strip()
    t = re.sub(r'id="([^"]+)"', lambda m: f'id="p{SEQ[0]}{m.group(1)}"', t)
    t = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#p{SEQ[0]}{m.group(1)})', t)
    vb = re.search(r'viewBox="([^"]+)"', t).group(1)
    body = t[t.index(">") + 1:t.rindex("</svg>")]
    clip = ""
    if fill is not None and fill < 1:
        vw = float(vb.split()[2])
        body = f'<svg viewBox="{vb}" width="{vw}" height="{vb.split()[3]}"><g>{body}</g></svg>'
        return (f'<svg x="{x}" y="{y}" width="{w * fill}" height="{h}" viewBox="0 0 {vw * fill} {vb.split()[3]}" '
                f'preserveAspectRatio="none" transform="scale(1 -1)">{body}</svg>')
    return (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{vb}" preserveAspectRatio="none" '
            f'transform="scale(1 -1)">{body}{clip}</svg>')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scene")
    ap.add_argument("out")
    ap.add_argument("--on", nargs="*", default=[])
    ap.add_argument("--off", nargs="*", default=[])
    ap.add_argument("--sprite", nargs="*", default=[], help="NAME=PATH: show PATH on object NAME")
    a = ap.parse_args()
    doc = json.load(open(os.path.join(ROOT, "data", "scenes", a.scene + ".json")))
    out = []
    swap = dict(x.split("=", 1) for x in a.sprite)

    def walk(o, forced):
        name = o.get("name", "")
        on = name in a.on
        if name in a.off or (o.get("active", True) is False and not on and not forced):
            return
        rect = o.get("rect", {})
        pos = rect.get("anchored", o.get("pos", [0, 0]))
        s = o.get("scale", 1)
        sx, sy = (s, s) if not isinstance(s, list) else (s[0], s[1])
        rot = o.get("rot", 0)
        rot = rot[2] if isinstance(rot, list) else rot
        out.append(f'<g transform="translate({pos[0]} {pos[1]}) rotate({rot}) scale({sx} {sy})">')
        img = o.get("image")
        if img and img.get("sprite") and (img.get("on", True) or on):
            w, h = rect.get("size", [100, 100])
            px, py = rect.get("pivot", [0.5, 0.5])
            out.append(inline(swap.get(name, img["sprite"]), -px * w, -(1 - py) * h, w, h, img.get("fill")))
        for c in o.get("children", []):
            walk(c, forced or on)
        out.append("</g>")

    for o in doc["objects"]:
        walk(o, False)
    with open(a.out, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720" viewBox="0 0 1280 720">'
                '<rect width="1280" height="720" fill="#333"/><g transform="translate(640 360) scale(1 -1)">'
                + "".join(out) + "</g></svg>\n")


if __name__ == "__main__":
    main()
