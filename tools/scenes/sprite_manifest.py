#!/usr/bin/env python3
"""Writes data/sprites/manifest.json: every sprite path the game draws, with the size it is drawn at in
canvas units ([w, h]; the art for a path is data/sprites/<path>.svg and keeps that aspect ratio).

The paths come from the images of every scene in data/scenes/ (an object's rectangle times the scales of
its parents) and from the sprites that the game's code puts on an object at run time (CODE_SPRITES below:
each path takes the size of the object it is shown on). A path drawn at several sizes is listed at the
largest. Run it after changing a scene; the committed manifest is checked against its output.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))

# Sprites the code sets at run time: (paths, the scene, the object they are shown on, the size to list when
# that scene does not place the object).
CODE_SPRITES = [
    (["Pelu_UI/2- Selection Screen/sound_on_button", "Pelu_UI/2- Selection Screen/sound_off_button"],
     "LevelSelection", "SoundButton", [90, 90]),
    (["Pelu_UI/3- Gameplay_1/xray_1", "Pelu_UI/3- Gameplay_1/xray_2"], "Gameplay1", "xray", [300, 400]),
    (["Pelu_UI/4-GamePlay_2/gameplay_2/covered_leg1", "Pelu_UI/4-GamePlay_2/gameplay_2/covered_leg2"],
     "GamePlay2", "Coverleg", [250, 450]),
    (["point1"], "GamePlay2", "circleHint3", [45, 45]),
    # The window's own picture for a device held upright (app/turn_picture.cpp), on no scene.
    (["Pelu_UI/common/turn_device"], None, None, [1100, 1100]),
] + [
    ([f"3- Weight Machine Screen/{n}/{f}" for f in range(1, 12)], "Gameplay1", f"WeightCharacter{n}", [300, 400])
    for n in (1, 2, 3)
] + [
    ([f"Pelu_UI/5-GamePlay_3/Surgery1/character_{n}/char_{n}_{face}" for face in ("normal", "sad", "smile")],
     "GamePlay3", f"Character{n}", [200, 200])
    for n in (1, 2, 3)
]


def scale_of(o):
    s = o.get("scale", 1)
    if isinstance(s, (int, float)):
        s = [s, s]
    # A panel at scale 0 in the data is one that pops up to its full size.
    return [abs(v) if v else 1.0 for v in s[:2]]


def walk(o, parent_scale, out, sizes):
    sc = scale_of(o)
    world = [parent_scale[0] * sc[0], parent_scale[1] * sc[1]]
    size = o.get("rect", {}).get("size")
    drawn = [round(size[0] * world[0], 1), round(size[1] * world[1], 1)] if size else None
    if drawn:
        sizes.setdefault(o["name"], drawn)
    sprite = o.get("image", {}).get("sprite")
    if sprite and drawn:
        out.append((sprite, drawn))
    for c in o.get("children", []):
        walk(c, world, out, sizes)


def manifest():
    with open(os.path.join(DATA, "scenes", "build.json")) as f:
        order = json.load(f)["scenes"]
    uses, sizes = [], {}
    for scene in order:
        with open(os.path.join(DATA, "scenes", scene + ".json")) as f:
            doc = json.load(f)
        sizes[scene] = {}
        for o in doc["objects"]:
            walk(o, [1.0, 1.0], uses, sizes[scene])
    for paths, scene, holder, fallback in CODE_SPRITES:
        size = sizes.get(scene, {}).get(holder, fallback)
        uses.extend((p, size) for p in paths)
    best = {}
    for path, size in uses:
        if path not in best or size[0] * size[1] > best[path][0] * best[path][1]:
            best[path] = size
    return {"sprites": dict(sorted(best.items()))}


if __name__ == "__main__":
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(DATA, "sprites")
    with open(os.path.join(out_dir, "manifest.json"), "w") as f:
        json.dump(manifest(), f, indent=1)
        f.write("\n")
