#!/usr/bin/env node
// Writes the browser game's app icons, app/web/icons/icon.svg and icon-maskable.svg: the first patient's
// smiling head with a plaster on its cheek, on the game's blue. The plain icon is a rounded square with
// clear corners; the maskable one is filled to its edges with the head inside the middle 80 % circle,
// which a phone's launcher may cut to any shape. scripts/web/page.py rasterises them (rsvg-convert).
//   node tools/art/icon.mjs
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { circle, defs, document, g, linear, rect, rrect, tr } from "./lib/svg.mjs";
import { PATIENTS, bandagePatch, head } from "./lib/patients.mjs";
import { COLORS } from "./lib/ui.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const out = path.resolve(here, "../../app/web/icons");
const S = 512;

// The head (300 x 300 design box) with its plaster, scaled to `size` and centred on (cx, cy).
function face(cx, cy, size) {
  const k = size / 300;
  const plaster = tr(196, 196, g(bandagePatch(64, 40), { transform: "rotate(-18 32 20)" }));
  return g([head(PATIENTS[1], "smile"), plaster], { transform: `translate(${cx - 150 * k} ${cy - 150 * k}) scale(${k})` });
}

function icon(maskable) {
  const sky = linear([COLORS.blue, "#7cc6ff"], { y1: 1, y2: 0 });
  const back = maskable ? rect(0, 0, S, S, sky.url) : rrect(16, 16, S - 32, S - 32, 112, sky.url);
  // The maskable icon keeps its drawing inside the circle of radius 0.4 S that every launcher shape holds.
  const size = maskable ? 330 : 380;
  return document(S, S, [defs(sky), back, circle(S / 2, S / 2 + 6, size * 0.5, "#ffffff", { opacity: 0.35 }),
    face(S / 2, S / 2 + 10, size)]);
}

fs.mkdirSync(out, { recursive: true });
fs.writeFileSync(path.join(out, "icon.svg"), icon(false));
fs.writeFileSync(path.join(out, "icon-maskable.svg"), icon(true));
console.log("wrote app/web/icons/icon.svg and icon-maskable.svg");
