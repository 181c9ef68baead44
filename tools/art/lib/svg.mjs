// Small helpers for writing flat SVG drawings that the game's SVG rasteriser reads: plain shapes,
// transforms, linear and radial gradients, opacity. Nothing else.

const num = (v) => (Number.isInteger(v) ? String(v) : String(Math.round(v * 100) / 100));

export function attrs(a = {}) {
  // #rrggbbaa colours become a colour and an opacity (the rasteriser reads six-digit colours only).
  a = { ...a };
  for (const k of ["fill", "stroke"]) {
    const m = typeof a[k] === "string" && a[k].match(/^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})$/);
    if (m) {
      a[k] = `#${m[1]}`;
      a[`${k}Opacity`] = Math.round((parseInt(m[2], 16) / 255) * 100) / 100;
    }
  }
  return Object.entries(a)
    .filter(([, v]) => v !== undefined && v !== null && v !== false)
    .map(([k, v]) => ` ${k.replace(/[A-Z]/g, (c) => "-" + c.toLowerCase())}="${typeof v === "number" ? num(v) : v}"`)
    .join("");
}

export const rect = (x, y, w, h, fill, a = {}) => `<rect${attrs({ x, y, width: w, height: h, fill, ...a })}/>`;
export const rrect = (x, y, w, h, r, fill, a = {}) =>
  `<rect${attrs({ x, y, width: w, height: h, rx: Math.min(r, w / 2, h / 2), fill, ...a })}/>`;
export const circle = (cx, cy, r, fill, a = {}) => `<circle${attrs({ cx, cy, r, fill, ...a })}/>`;
export const ellipse = (cx, cy, rx, ry, fill, a = {}) => `<ellipse${attrs({ cx, cy, rx, ry, fill, ...a })}/>`;
export const path = (d, fill, a = {}) => `<path${attrs({ d, fill, ...a })}/>`;
export const poly = (pts, fill, a = {}) =>
  `<polygon${attrs({ points: pts.map((p) => p.map(num).join(",")).join(" "), fill, ...a })}/>`;
export const line = (x1, y1, x2, y2, stroke, width, a = {}) =>
  `<path${attrs({ d: `M${num(x1)} ${num(y1)}L${num(x2)} ${num(y2)}`, fill: "none", stroke, strokeWidth: width,
    strokeLinecap: "round", ...a })}/>`;
export const stroke = (d, color, width, a = {}) =>
  `<path${attrs({ d, fill: "none", stroke: color, strokeWidth: width, strokeLinecap: "round",
    strokeLinejoin: "round", ...a })}/>`;
export const g = (content, a = {}) => `<g${attrs(a)}>${[].concat(content).join("")}</g>`;
export const tr = (x, y, content, s = 1, rot = 0) =>
  g(content, { transform: `translate(${num(x)} ${num(y)})${rot ? ` rotate(${num(rot)})` : ""}${s !== 1 ? ` scale(${num(s)})` : ""}` });
export const scaled = (sx, sy, content) => g(content, { transform: `scale(${num(sx)} ${num(sy)})` });

// Gradients: each call gets a fresh id. Their geometry is written in percentages of the shape's box: the
// rasteriser reads bare fractions as user units.
const pc = (v) => `${num(v * 100)}%`;
let gradSeq = 0;
export function linear(stops, { x1 = 0, y1 = 0, x2 = 0, y2 = 1 } = {}) {
  const id = `lg${++gradSeq}`;
  const def = `<linearGradient id="${id}" x1="${pc(x1)}" y1="${pc(y1)}" x2="${pc(x2)}" y2="${pc(y2)}">${stopList(stops)}</linearGradient>`;
  return { url: `url(#${id})`, def };
}
export function radial(stops, { cx = 0.5, cy = 0.5, r = 0.5 } = {}) {
  const id = `rg${++gradSeq}`;
  const def = `<radialGradient id="${id}" cx="${pc(cx)}" cy="${pc(cy)}" r="${pc(r)}" fx="${pc(cx)}" fy="${pc(cy)}">${stopList(stops)}</radialGradient>`;
  return { url: `url(#${id})`, def };
}
function stopList(stops) {
  return stops
    .map((s, i) => {
      const [color, at, op] = Array.isArray(s) ? s : [s];
      const off = at ?? i / Math.max(1, stops.length - 1);
      return `<stop offset="${num(off)}" stop-color="${color}"${op !== undefined ? ` stop-opacity="${op}"` : ""}/>`;
    })
    .join("");
}
// A fill that is a gradient: returns the url and puts the definition in the content (defs are allowed
// anywhere inside the document; the rasteriser collects them in a first pass).
export const defs = (...grads) => `<defs>${grads.map((x) => x.def).join("")}</defs>`;

export function document(w, h, content) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${num(w)}" height="${num(h)}" viewBox="0 0 ${num(w)} ${num(h)}">${[]
    .concat(content)
    .join("")}</svg>\n`;
}

// Colours
function parse(hex) {
  const h = hex.replace("#", "");
  return [0, 2, 4].map((i) => parseInt(h.slice(i, i + 2), 16));
}
const hex2 = (v) => Math.max(0, Math.min(255, Math.round(v))).toString(16).padStart(2, "0");
// amount > 0 lightens toward white, < 0 darkens toward black.
export function shade(hex, amount) {
  const c = parse(hex);
  const out = c.map((v) => (amount >= 0 ? v + (255 - v) * amount : v * (1 + amount)));
  return "#" + out.map(hex2).join("");
}
export function mix(a, b, t) {
  const ca = parse(a), cb = parse(b);
  return "#" + ca.map((v, i) => hex2(v + (cb[i] - v) * t)).join("");
}

// Placing a drawing designed in a dw x dh box into a w x h box: uniform scale, centred, with padding
// as a fraction of the smaller side.
export function fit(dw, dh, w, h, content, pad = 0.06, align = 0.5) {
  const p = Math.min(w, h) * pad;
  const s = Math.min((w - 2 * p) / dw, (h - 2 * p) / dh);
  const x = (w - dw * s) / 2;
  const y = p + (h - 2 * p - dh * s) * align;
  return g(content, { transform: `translate(${num(x)} ${num(y)}) scale(${num(s)})` });
}
