"""Small helpers for writing the game's scene files (data/scenes/*.json) from Python.

Each helper returns a plain dict in the scene-file format that engine/io/scene_loader.h describes.
"""
import json


def obj(name, pos=None, size=None, children=None, tag=None, active=None, scale=None, rot=None,
        pivot=None, anchored=None, image=None, trigger=None, components=None, events=None, button=None,
        text=None, audio=None, particles=None, anchor=None, stretch=False, fit=None, touch=None):
    """`anchor` puts the rectangle's anchor at that point of its parent's ([0, 1] the top-left corner);
    `stretch` spans it over the whole parent (it grows with a wider or taller screen); `fit` is "screen"
    (a root that is the whole visible screen) or "cover" (grows evenly to cover its parent: a background);
    `touch` is the least press area in canvas units round its centre (a number or [w, h])."""
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["pos"] = list(pos)
    if rot is not None:
        o["rot"] = rot
    if scale is not None:
        o["scale"] = scale if isinstance(scale, (int, float)) else list(scale)
    rect = {}
    if size is not None:
        rect["size"] = list(size)
    if pivot is not None:
        rect["pivot"] = list(pivot)
    if anchored is not None:
        rect["anchored"] = list(anchored)
    if anchor is not None:
        rect["anchor"] = list(anchor)
    if stretch:
        rect["anchorMin"], rect["anchorMax"] = [0, 0], [1, 1]
    if fit is not None:
        rect["fit"] = fit
    if touch is not None:
        rect["touch"] = touch if isinstance(touch, (int, float)) else list(touch)
    if rect:
        o["rect"] = rect
    if image is not None:
        o["image"] = image
    if text is not None:
        o["text"] = text
    if button is not None:
        o["button"] = button
    if trigger is not None:
        o["trigger"] = trigger
    if audio is not None:
        o["audio"] = audio
    if particles is not None:
        o["particles"] = particles
    if events is not None:
        o["events"] = events
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def img(sprite, on=True, raycast=True, alpha=None, color=None, fill=None):
    i = {"sprite": sprite}
    if not on:
        i["on"] = False
    if not raycast:
        i["raycast"] = False
    if alpha is not None:
        i["alpha"] = alpha
    if color is not None:
        i["color"] = color
    if fill is not None:
        i["fill"] = fill
    return i


def comp(type_, enabled=None, **fields):
    c = {"type": type_}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def call(handler, obj_name=None, arg=None):
    b = {"call": handler}
    if obj_name:
        b["object"] = obj_name
    if arg:
        b["arg"] = arg
    return b


def write(path, objects):
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


def main(scene_name, objects_fn):
    """Writes data/scenes/<scene_name>.json and its copy in the scene fuzzer's seed corpus
    (fuzz/corpus/scene/), or only into the folder given as the first argument (the check that the committed
    files equal the generators' output writes elsewhere and compares)."""
    import os
    import sys
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    objects = objects_fn()
    if len(sys.argv) > 1:
        write(os.path.normpath(os.path.join(sys.argv[1], scene_name + ".json")), objects)
        return
    for out_dir in (os.path.join(root, "data", "scenes"), os.path.join(root, "fuzz", "corpus", "scene")):
        write(os.path.normpath(os.path.join(out_dir, scene_name + ".json")), objects)
