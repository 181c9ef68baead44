#!/usr/bin/env node
// Writes the game's sprites: data/sprites/<path>.svg for every row of lib/table.mjs, each drawn at the size
// the game shows it (data/sprites/manifest.json, else the scenes, else the row's own size), and the list of
// the emoji-set icons used. `node build.mjs --check` writes nothing and fails when a manifest path has no
// file or a file no row; `node build.mjs --compare` writes nothing and fails when a committed file differs
// from its drawing.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const spritesDir = path.join(root, "data/sprites");
const manifestFile = path.join(spritesDir, "manifest.json");

function readManifest() {
  if (!fs.existsSync(manifestFile)) return null;
  const m = JSON.parse(fs.readFileSync(manifestFile, "utf8"));
  return m.sprites ?? m;
}
// Sprite sizes named by the scenes (the largest when a sprite is shown at several sizes).
function sceneSizes() {
  const sizes = {};
  const dir = path.join(root, "data/scenes");
  for (const f of fs.readdirSync(dir).filter((f) => f.endsWith(".json") && f !== "build.json")) {
    const walk = (o) => {
      const sp = o.image?.sprite, sz = o.rect?.size;
      if (sp && sz && (!sizes[sp] || sz[0] * sz[1] > sizes[sp][0] * sizes[sp][1])) sizes[sp] = sz;
      (o.children ?? []).forEach(walk);
    };
    (JSON.parse(fs.readFileSync(path.join(dir, f), "utf8")).objects ?? []).forEach(walk);
  }
  return sizes;
}
const fileOf = (p) => path.join(spritesDir, `${p}.svg`);

const manifest = readManifest();
if (process.argv.includes("--check")) {
  if (!manifest) { console.log("no data/sprites/manifest.json"); process.exit(0); }
  const missing = Object.keys(manifest).filter((p) => !fs.existsSync(fileOf(p)));
  missing.forEach((p) => console.log(`no file for sprite "${p}"`));
  process.exit(missing.length ? 1 : 0);
}

const { default: rows, catalogue } = await import("./lib/table.mjs");
const { document } = await import("./lib/svg.mjs");
if (process.argv.includes("--catalogue")) {
  const dir = path.join(here, "out/catalogue");
  fs.mkdirSync(dir, { recursive: true });
  for (const [name, [draw, [w, h]]] of Object.entries(catalogue)) fs.writeFileSync(path.join(dir, `${name}.svg`), document(w, h, draw(w, h)));
  console.log(`${Object.keys(catalogue).length} pieces written to tools/art/out/catalogue/`);
  process.exit(0);
}
const emoji = await import("./lib/emoji.mjs");
const sizes = sceneSizes();
// --compare draws every sprite in memory and names each committed file that differs from its drawing
// (or that no row draws); it writes nothing and fails on any.
const compare = process.argv.includes("--compare");
let written = 0;
const fromSet = [], differ = [];
for (const [p, draw, own] of rows) {
  const [w, h] = manifest?.[p] ?? sizes[p] ?? own;
  const before = emoji.placed();
  const svg = document(w, h, draw(w, h));
  if (compare) {
    if (!fs.existsSync(fileOf(p)) || fs.readFileSync(fileOf(p), "utf8") !== svg) differ.push(`${p}.svg`);
  } else {
    fs.mkdirSync(path.dirname(fileOf(p)), { recursive: true });
    fs.writeFileSync(fileOf(p), svg);
  }
  written++;
  if (emoji.placed() > before) fromSet.push(p);
}
if (compare) {
  const drawn = new Set(rows.map((r) => `${r[0]}.svg`));
  const walk = (dir, rel = "") => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? walk(path.join(dir, e.name), `${rel}${e.name}/`) : [`${rel}${e.name}`]);
  const stale = walk(spritesDir).filter((f) => f.endsWith(".svg") && !drawn.has(f));
  differ.forEach((f) => console.log(`data/sprites/${f} differs from its drawing: run node tools/art/build.mjs`));
  stale.forEach((f) => console.log(`data/sprites/${f} is drawn by no row of tools/art/lib/table.mjs`));
  console.log(differ.length || stale.length ? `${differ.length + stale.length} sprite file(s) out of date`
    : `${written} sprites match their drawings`);
  process.exit(differ.length || stale.length ? 1 : 0);
}
const lic = emoji.license();
fs.writeFileSync(path.join(spritesDir, "LICENSE-fluent-emoji.txt"), `Some sprites here are built from icons of the Fluent Emoji Flat set by Microsoft Corporation
(https://github.com/microsoft/fluentui-emoji), as published on npm as ${emoji.PACKAGE} ${emoji.VERSION}
(licence ${lic.spdx}). tools/art/build.mjs writes them; everything else here is our own drawing.

Icons used: ${[...emoji.used].sort().join(", ")}

Sprites that contain them:
${fromSet.sort().map((p) => `  ${p}.svg`).join("\n")}

MIT License

Copyright (c) Microsoft Corporation.

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
`);
const noRow = manifest ? Object.keys(manifest).filter((p) => !rows.some((r) => r[0] === p)) : [];
noRow.forEach((p) => console.log(`no drawing for sprite "${p}"`));
console.log(`${written} sprites written to data/sprites/`);
process.exit(noRow.length ? 1 : 0);
