#!/usr/bin/env python3
"""Puts the browser game's page together in its final folder, from what emcc linked and the game's data.

    page.py --built DIR --assets DIR --icons DIR --sw FILE --out DIR

- The data goes in two bundles. first.data holds what the first screen of the build order needs (the
  build order and that screen's scene file, the settings files, the font, the screen's own pictures and
  those the code shows on it or on any screen, as the turning picture);
  rest.data holds the other screens, every other picture and the sounds, and the page fetches it while
  the first screen runs (app/web/page.js); so do the licences. A bundle is a
  4-byte little-endian length, that many bytes of JSON {"scenes": [...], "files": [[path, size], ...]}
  and the files' bytes one after the other; "scenes" names the screens whose files are complete once the
  bundle is in.
- The icons (app/web/icons/*.svg, drawn by tools/art/icon.mjs) are rasterised with rsvg-convert and
  made smaller with pngquant.
- The pages of the game (privacy.html) go beside index.html under their own names.
- Every file but those, index.html, the service worker and the manifest gets its content hash in its name, so
  that a phone may keep it for good and a new build never mixes with an old one; index.html learns the
  names (DG_FILES), the service worker the list of files it caches and the build's own hash.
- Each file gets a .br and a .gz beside it (scripts/web/serve.py serves them).
The folder is replaced as a whole at the end, so a server never sees half of a build.
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys

NAME, SHORT_NAME = "Doctor Game", "Doctor"
THEME, BACKGROUND = "#3f9ff2", "#000000"
ICONS = [  # file, source, size, purpose
    ("icon-32.png", "icon.svg", 32, None),
    ("icon-192.png", "icon.svg", 192, "any"),
    ("icon-512.png", "icon.svg", 512, "any"),
    ("icon-maskable-512.png", "icon-maskable.svg", 512, "maskable"),
    ("apple-touch-icon.png", "icon-maskable.svg", 180, None),  # opaque: the phone rounds it itself
]


def digest(data, n=10):
    return hashlib.sha256(data).hexdigest()[:n]


def hashed_name(name, data):
    stem, ext = os.path.splitext(name)
    return "%s.%s%s" % (stem, digest(data), ext)


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_in(v)


def code_sprites(scene):
    """The sprite paths the game's code shows on the scene or on every screen (tools/scenes/sprite_manifest.py)."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "scenes"))
    sys.dont_write_bytecode = True
    import sprite_manifest
    return [p for paths, on, _, _ in sprite_manifest.CODE_SPRITES if on in (None, scene) for p in paths]


def split_assets(assets):
    """(first scene, first files, rest files, pages): paths relative to the assets folder. The pages of the
    game (its privacy notice, privacy.html) are opened by the browser beside the game's page, not read by
    the game: they go in neither bundle."""
    order = json.load(open(os.path.join(assets, "scenes", "build.json"), encoding="utf-8"))["scenes"]
    first_scene = order[0]
    scene = json.load(open(os.path.join(assets, "scenes", first_scene + ".json"), encoding="utf-8"))
    pictures = set()
    for s in list(strings_in(scene)) + code_sprites(first_scene):
        for ext in (".svg", ".png"):
            if os.path.isfile(os.path.join(assets, "sprites", s + ext)):
                pictures.add("sprites/" + s + ext)
    first, rest, pages = [], [], []
    for dirpath, dirs, files in os.walk(assets):
        dirs.sort()
        for f in sorted(files):
            rel = os.path.relpath(os.path.join(dirpath, f), assets).replace(os.sep, "/")
            if "/" not in rel and rel.endswith(".html"):
                pages.append(rel)
                continue
            later = (rel.startswith("sprites/") and rel not in pictures) or \
                    (rel.startswith("sounds/") and not rel.endswith(".json")) or \
                    (rel.startswith("scenes/") and rel not in ("scenes/build.json", "scenes/%s.json" % first_scene)) or \
                    os.path.basename(rel).startswith("LICENSE")  # beside what it covers, read by no one
            (rest if later else first).append(rel)
    return first_scene, first, rest, pages


def bundle(assets, files, scenes):
    blobs = [open(os.path.join(assets, f), "rb").read() for f in files]
    head = json.dumps({"scenes": scenes, "files": [["/assets/" + f, len(b)] for f, b in zip(files, blobs)]},
                      separators=(",", ":")).encode("utf-8")
    return struct.pack("<I", len(head)) + head + b"".join(blobs)


def rasterise(svg, size):
    """The icon as a PNG of size x size, its colours cut down to a palette (a third of the bytes)."""
    out = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg], capture_output=True)
    if out.returncode != 0:
        sys.exit("web: rsvg-convert failed on %s: %s" % (svg, out.stderr.decode(errors="replace")))
    small = subprocess.run(["pngquant", "--quality=85-100", "--speed", "1", "--strip", "-"], input=out.stdout,
                           capture_output=True)
    return small.stdout if small.returncode == 0 else out.stdout  # 99: no palette is close enough


def compress(path):
    data = open(path, "rb").read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))
    subprocess.run(["brotli", "-q", "11", "-f", "-o", path + ".br", path], check=True)


def main():
    p = argparse.ArgumentParser()
    for a in ("--built", "--assets", "--icons", "--sw", "--out"):
        p.add_argument(a, required=True)
    a = p.parse_args()
    out = os.path.realpath(a.out)
    new = out + ".new"
    shutil.rmtree(new, ignore_errors=True)
    os.makedirs(new)
    files = {}  # name in the page -> bytes

    first_scene, first, rest, pages = split_assets(a.assets)
    files["first.data"] = bundle(a.assets, first, [first_scene])
    files["rest.data"] = bundle(a.assets, rest, [])  # with it, every screen has its files
    files["index.wasm"] = open(os.path.join(a.built, "index.wasm"), "rb").read()
    files["index.js"] = open(os.path.join(a.built, "index.js"), "rb").read()
    for name, src, size, _ in ICONS:
        files[name] = rasterise(os.path.join(a.icons, src), size)
    names = {n: hashed_name(n, b) for n, b in files.items()}

    manifest = {
        "id": "./", "name": NAME, "short_name": SHORT_NAME, "lang": "en",
        "description": "Be the doctor: check, treat and bandage three little patients.",
        "start_url": "./", "scope": "./", "display": "fullscreen", "orientation": "landscape",
        "theme_color": THEME, "background_color": BACKGROUND, "categories": ["games", "kids"],
        "icons": [{"src": names[n], "sizes": "%dx%d" % (s, s), "type": "image/png", "purpose": purpose}
                  for n, _, s, purpose in ICONS if purpose],
    }
    manifest_text = (json.dumps(manifest, indent=1) + "\n").encode("utf-8")

    html = open(os.path.join(a.built, "index.html"), encoding="utf-8").read()
    build = digest(b"".join(sorted(n.encode() for n in names.values())) + html.encode() + manifest_text, 12)
    page_files = {"index.wasm": names["index.wasm"], "first": names["first.data"], "rest": names["rest.data"],
                  "build": build}
    marker = "/*@files@*/{}"
    if marker not in html:
        sys.exit("web: the page's shell has no %s for the file names" % marker)
    for plain, named in names.items():
        html = html.replace('"%s"' % plain, '"%s"' % named)
    html = html.replace(marker, json.dumps(page_files))

    sw = open(a.sw, encoding="utf-8").read()
    cached = ["./", "manifest.webmanifest"] + pages + sorted(names.values())
    for key, value in (("/*@build@*/''", json.dumps(build)), ("/*@files@*/[]", json.dumps(cached))):
        if key not in sw:
            sys.exit("web: the service worker has no %s" % key)
        sw = sw.replace(key, value)

    for plain, data in files.items():
        with open(os.path.join(new, names[plain]), "wb") as f:
            f.write(data)
    for name, text in (("index.html", html.encode("utf-8")), ("sw.js", sw.encode("utf-8")),
                       ("manifest.webmanifest", manifest_text)):
        with open(os.path.join(new, name), "wb") as f:
            f.write(text)
    for page in pages:  # under their own names: the game opens them by name
        shutil.copyfile(os.path.join(a.assets, page), os.path.join(new, page))
    written = sorted(os.listdir(new))
    with concurrent.futures.ThreadPoolExecutor() as pool:
        list(pool.map(compress, [os.path.join(new, n) for n in written]))

    old = out + ".old"
    shutil.rmtree(old, ignore_errors=True)
    if os.path.exists(out):
        os.rename(out, old)
    os.rename(new, out)
    shutil.rmtree(old, ignore_errors=True)
    print("web: first screen %s: %d files, %d later; build %s" % (first_scene, len(first), len(rest), build))


if __name__ == "__main__":
    main()
