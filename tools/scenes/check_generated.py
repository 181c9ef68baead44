#!/usr/bin/env python3
"""Runs every scene generator (tools/scenes/gen_*.py) into a scratch folder and compares each file it
writes with the committed one in data/scenes/ and with its copy in the scene fuzzer's seed corpus
(fuzz/corpus/scene/), and the sprite manifest (sprite_manifest.py) with data/sprites/manifest.json: a hand
edit of a generated scene, or a generator change whose output was not committed, fails here. Exit 1 with
the differing files named."""
import filecmp
import glob
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
scenes = os.path.normpath(os.path.join(here, "..", "..", "data", "scenes"))
corpus = os.path.normpath(os.path.join(here, "..", "..", "fuzz", "corpus", "scene"))
sprites = os.path.normpath(os.path.join(here, "..", "..", "data", "sprites"))
bad = []
with tempfile.TemporaryDirectory() as out:
    for gen in sorted(glob.glob(os.path.join(here, "gen_*.py"))):
        subprocess.run([sys.executable, gen, out], check=True)
    generated = sorted(os.listdir(out))
    subprocess.run([sys.executable, os.path.join(here, "sprite_manifest.py"), out], check=True)
    for f in generated + ["manifest.json"]:
        for where in ([sprites] if f == "manifest.json" else [scenes, corpus]):
            committed = os.path.join(where, f)
            if not os.path.exists(committed) or not filecmp.cmp(os.path.join(out, f), committed, shallow=False):
                bad.append(os.path.relpath(committed, os.path.join(here, "..", "..")))
for f in bad:
    print(f"{f} differs from what its generator writes: run the generator and commit the result")
sys.exit(1 if bad else 0)
