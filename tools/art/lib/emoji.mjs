// Icons of the flat emoji set (npm @iconify-json/fluent-emoji-flat, pinned in package.json). Only icons
// made of plain shapes are taken: the game's rasteriser has no filters, masks or clip paths.
import { createRequire } from "node:module";
import { g } from "./svg.mjs";

export const PACKAGE = "@iconify-json/fluent-emoji-flat";
export const VERSION = "1.2.6";

let set = null;
function load() {
  if (set) return set;
  const require = createRequire(import.meta.url);
  let pkg;
  try {
    pkg = require(`${PACKAGE}/package.json`);
  } catch {
    throw new Error(`${PACKAGE} is not installed: run "npm install" in tools/art first`);
  }
  if (pkg.version !== VERSION) throw new Error(`${PACKAGE} is ${pkg.version}, the art is drawn from ${VERSION}`);
  set = require(`${PACKAGE}/icons.json`);
  return set;
}

const FORBIDDEN = /<(filter|clipPath|mask|use|image|text|style|pattern)\b|\bfilter=|\bmask=|\bclip-path=/;
export const used = new Set();
let seq = 0;
// How many icons have been placed so far (a sprite that raised it contains one).
export const placed = () => seq;

// The icon's body, its ids made unique per use, drawn in a size x size box at (x, y).
export function icon(name, x = 0, y = 0, size = 32, a = {}) {
  const s = load();
  const entry = s.icons[name];
  if (!entry) throw new Error(`no icon "${name}" in ${PACKAGE}`);
  const w = entry.width ?? s.width ?? 16, h = entry.height ?? s.height ?? 16;
  if (FORBIDDEN.test(entry.body)) throw new Error(`icon "${name}" uses parts the game's rasteriser lacks`);
  used.add(name);
  const tag = `e${++seq}`;
  const body = entry.body.replace(/id="([^"]+)"/g, `id="${tag}$1"`).replace(/url\(#([^)]+)\)/g, `url(#${tag}$1)`)
    .replace(/href="#([^"]+)"/g, `href="#${tag}$1"`);
  const k = size / Math.max(w, h);
  return g(body, { transform: `translate(${x} ${y}) scale(${Math.round(k * 10000) / 10000})`, ...a });
}

export function license() {
  load();
  const require = createRequire(import.meta.url);
  return require(`${PACKAGE}/info.json`).license;
}
