// Buttons, panels, hints, ticks and stars, the loading screen's parts and the screens' backgrounds.
// Buttons and panels are drawn for the exact size they are shown at, so their corners never stretch.
import { circle, ellipse, g, path, poly, rect, rrect, shade, stroke, tr, linear, radial, defs, mix } from "./svg.mjs";
import { starPath } from "./patients.mjs";

export const COLORS = { green: "#3cc46b", red: "#ff5a5a", blue: "#3f9ff2", orange: "#ff9f2e", purple: "#9a6cff",
  pink: "#ff6fa8", yellow: "#ffc83d", teal: "#22c3b5", grey: "#8e9aa6" };

// White glyphs in a 100 x 100 box.
const W = "#ffffff";
export const GLYPHS = {
  home: () => g([poly([[50, 14], [88, 48], [78, 48], [78, 84], [22, 84], [22, 48], [12, 48]], W), rrect(42, 58, 16, 26, 4, "#00000022")]),
  restart: () => g([stroke("M76 40 A30 30 0 1 0 80 62", W, 13), poly([[62, 20], [92, 32], [70, 52]], W)]),
  pause: () => g([rrect(28, 22, 16, 56, 6, W), rrect(56, 22, 16, 56, 6, W)]),
  play: () => path("M34 20 L80 50 L34 80 Z", W, { strokeLinejoin: "round", stroke: W, strokeWidth: 6 }),
  next: () => g([path("M22 40 L54 40 L54 24 L84 50 L54 76 L54 60 L22 60 Z", W, { stroke: W, strokeWidth: 5, strokeLinejoin: "round" })]),
  left: () => path("M66 18 L30 50 L66 82", "none", { stroke: W, strokeWidth: 16, strokeLinecap: "round", strokeLinejoin: "round" }),
  right: () => path("M34 18 L70 50 L34 82", "none", { stroke: W, strokeWidth: 16, strokeLinecap: "round", strokeLinejoin: "round" }),
  back: () => g([path("M78 50 L30 50", "none", { stroke: W, strokeWidth: 14, strokeLinecap: "round" }), path("M48 28 L26 50 L48 72", "none", { stroke: W, strokeWidth: 14, strokeLinecap: "round", strokeLinejoin: "round" })]),
  down: () => g([rrect(20, 58, 60, 26, 8, W), path("M50 12 L50 44", "none", { stroke: W, strokeWidth: 12, strokeLinecap: "round" }), path("M34 32 L50 48 L66 32", "none", { stroke: W, strokeWidth: 11, strokeLinecap: "round", strokeLinejoin: "round" })]),
  tick: () => path("M22 52 L42 72 L80 30", "none", { stroke: W, strokeWidth: 15, strokeLinecap: "round", strokeLinejoin: "round" }),
  cross: () => g([stroke("M28 28 L72 72", W, 15), stroke("M72 28 L28 72", W, 15)]),
  musicOn: () => g([path("M14 40 L30 40 L50 22 L50 78 L30 60 L14 60Z", W, { stroke: W, strokeWidth: 4, strokeLinejoin: "round" }),
    stroke("M62 36 Q72 50 62 64", W, 7), stroke("M72 26 Q88 50 72 74", W, 7)]),
  musicOff: () => g([path("M14 40 L30 40 L50 22 L50 78 L30 60 L14 60Z", W, { stroke: W, strokeWidth: 4, strokeLinejoin: "round" }),
    stroke("M62 38 L84 62", W, 9), stroke("M84 38 L62 62", W, 9)]),
  gear: () => g([
    ...Array.from({ length: 8 }, (_, i) => rrect(43, 10, 14, 22, 4, W, { transform: `rotate(${i * 45} 50 50)` })),
    circle(50, 50, 28, W), circle(50, 50, 11, "#00000030")]),
  exit: () => g([rrect(22, 14, 40, 72, 6, W), rrect(30, 22, 24, 64, 2, "#00000030"), circle(48, 54, 4, W),
    path("M60 50 L88 50", "none", { stroke: W, strokeWidth: 10, strokeLinecap: "round" }), path("M76 38 L90 50 L76 62", "none", { stroke: W, strokeWidth: 9, strokeLinecap: "round", strokeLinejoin: "round" })]),
  more: () => g([[30, 30], [70, 30], [30, 70], [70, 70]].map(([x, y]) => rrect(x - 15, y - 15, 30, 30, 9, W))),
  star: () => tr(50, 54, path(starPath(40, 18), W, { stroke: W, strokeWidth: 6, strokeLinejoin: "round" })),
  shield: () => g([path("M50 12 L82 24 C82 56 70 76 50 88 C30 76 18 56 18 24 Z", W), path("M36 50 L47 61 L66 40", "none", { stroke: "#00000040", strokeWidth: 8, strokeLinecap: "round", strokeLinejoin: "round" })]),
};

// A round candy button (a glyph of GLYPHS, or none for a picture laid on it).
export function roundButton(color, glyph) {
  return (w, h) => {
    const s = Math.min(w, h), cx = w / 2, cy = h / 2, r = s * 0.46;
    const body = linear([[shade(color, 0.25)], [color]]);
    return g([defs(body),
      circle(cx, cy + s * 0.035, r, shade(color, -0.3)),
      circle(cx, cy, r, body.url),
      ellipse(cx, cy - r * 0.52, r * 0.6, r * 0.26, "#ffffff", { opacity: 0.28 }),
      circle(cx, cy, r, "none", { stroke: "#ffffff", strokeWidth: s * 0.04, opacity: 0.9 }),
      glyph ? g(GLYPHS[glyph](), { transform: `translate(${cx - r * 0.62} ${cy - r * 0.62}) scale(${(r * 1.24) / 100})` }) : "",
    ]);
  };
}
// A pill-shaped button, glyph in the middle.
export function pillButton(color, glyph) {
  return (w, h) => {
    const pad = h * 0.06, rh = h - 2 * pad - h * 0.05;
    const body = linear([[shade(color, 0.25)], [color]]);
    const gs = rh * 0.78;
    return g([defs(body),
      rrect(pad, pad + h * 0.05, w - 2 * pad, rh, rh / 2, shade(color, -0.3)),
      rrect(pad, pad, w - 2 * pad, rh, rh / 2, body.url),
      rrect(pad + rh * 0.35, pad + rh * 0.1, w - 2 * pad - rh * 0.7, rh * 0.26, rh * 0.13, "#ffffff", { opacity: 0.28 }),
      rrect(pad, pad, w - 2 * pad, rh, rh / 2, "none", { stroke: "#ffffff", strokeWidth: h * 0.04 }),
      g(GLYPHS[glyph](), { transform: `translate(${w / 2 - gs / 2} ${pad + rh / 2 - gs / 2}) scale(${gs / 100})` }),
    ]);
  };
}

// A popup panel: a soft card with a coloured band at the top and a glyph badge on it.
export function panel(color, glyph) {
  return (w, h) => {
    const r = Math.min(w, h) * 0.12, band = h * 0.3;
    const parts = [
      rrect(6, 12, w - 12, h - 14, r, "#00000026"),
      rrect(6, 6, w - 12, h - 14, r, "#fffaf2"),
      path(`M6 ${6 + r} A${r} ${r} 0 0 1 ${6 + r} 6 L${w - 6 - r} 6 A${r} ${r} 0 0 1 ${w - 6} ${6 + r} L${w - 6} ${band} L6 ${band}Z`, color),
      rrect(6, 6, w - 12, h - 14, r, "none", { stroke: shade(color, -0.15), strokeWidth: 6 }),
    ];
    if (glyph) {
      const s = band * 0.95;
      parts.push(g(GLYPHS[glyph](), { transform: `translate(${w / 2 - s / 2} ${6 + (band - 6 - s) / 2}) scale(${s / 100})` }));
    }
    return g(parts);
  };
}

export const dim = (w, h) => rect(0, 0, w, h, "#ffffff");

// Hints
export const pointingHand = [100, 100, () => g([
  // a white glove-like hand pointing down-left with its index finger
  path("M40 8 C46 4 54 8 54 16 L54 50 C60 44 70 46 72 54 C78 48 88 52 88 60 L88 76 C88 92 76 98 62 98 L50 98 C36 98 26 88 22 76 L14 58 C10 50 20 44 28 52 L40 64 L40 16 C40 12 40 10 40 8Z", "#ffffff", { stroke: "#2c3e50", strokeWidth: 5, strokeLinejoin: "round" }),
  path("M54 50 L54 64 M72 54 L72 66", "none", { stroke: "#2c3e50", strokeWidth: 4, strokeLinecap: "round" }),
])];
export const ringHint = (w, h) => {
  const s = Math.min(w, h);
  return g([circle(w / 2, h / 2, s * 0.42, "none", { stroke: "#ffd23f", strokeWidth: s * 0.09 }),
    circle(w / 2, h / 2, s * 0.42, "none", { stroke: "#ffffff", strokeWidth: s * 0.03, strokeDasharray: `${s * 0.12} ${s * 0.1}` })]);
};
export const glowHint = (w, h) => {
  const gl = radial([["#fff7a0", 0, 0.9], ["#ffd23f", 0.6, 0.5], ["#ffd23f", 1, 0]]);
  return g([defs(gl), ellipse(w / 2, h / 2, w / 2, h / 2, gl.url)]);
};
export const arrowDown = [100, 100, () => g([
  path("M36 6 L64 6 L64 50 L86 50 L50 94 L14 50 L36 50 Z", "#ffd23f", { stroke: "#e08a00", strokeWidth: 5, strokeLinejoin: "round" }),
  rect(42, 12, 8, 40, "#ffffff", { opacity: 0.45 })])];
export const knifeHint = (w, h) => g([
  ...Array.from({ length: 6 }, (_, i) => rrect(w / 2 - w * 0.09, h * 0.04 + i * h * 0.14, w * 0.18, h * 0.08, w * 0.09, "#ffffff", { opacity: 0.95 })),
  path(`M${w * 0.2} ${h * 0.86} L${w * 0.5} ${h * 0.99} L${w * 0.8} ${h * 0.86}`, "none", { stroke: "#ffffff", strokeWidth: w * 0.12, strokeLinecap: "round", strokeLinejoin: "round" })]);
export const tickMark = [100, 100, () => g([circle(50, 50, 46, "#3cc46b"), circle(50, 50, 46, "none", { stroke: "#ffffff", strokeWidth: 5 }), GLYPHS.tick()])];
export const starShape = (color = "#ffd23f") => [100, 100, () => g([
  tr(50, 54, path(starPath(48, 22), shade(color, -0.2))), tr(50, 52, path(starPath(46, 21), color)),
  tr(44, 42, path(starPath(12, 5), "#ffffff", { opacity: 0.6 }))])];

// Loading screen parts: the syringe-shaped bar, its fill and its plunger handle, a plain bar and its fill.
export const loadingInjection = (w, h) => {
  // barrel from 10% to 79% of the width (the fill's span), needle to the right
  const x0 = w * 0.1, x1 = w * 0.79, cy = h / 2, bh = h * 0.56;
  return g([
    rect(x1 + w * 0.08, cy - h * 0.03, w * 0.13, h * 0.06, "#9aa7b4"),
    rrect(x1 - 4, cy - h * 0.14, w * 0.09, h * 0.28, 8, "#b8c6d4"),
    rrect(x0, cy - bh / 2, x1 - x0, bh, bh * 0.22, "#ffffff", { opacity: 0.95 }),
    rrect(x0, cy - bh / 2, x1 - x0, bh, bh * 0.22, "none", { stroke: "#5b9bd5", strokeWidth: 6 }),
    ...Array.from({ length: 9 }, (_, i) => rect(x0 + (x1 - x0) * (0.1 + i * 0.1), cy - bh / 2, 4, bh * (i % 2 ? 0.2 : 0.32), "#5b9bd5")),
    rrect(x0 - w * 0.03, cy - h * 0.42, w * 0.03, h * 0.84, 8, "#5b9bd5"),
  ]);
};
export const loadingInjectionFill = (w, h) => {
  const f = linear([["#ffe27a"], ["#ff9f2e"]]);
  return g([defs(f), rect(0, 0, w, h, f.url), rect(0, h * 0.12, w, h * 0.16, "#ffffff", { opacity: 0.35 })]);
};
export const loadingHandle = (w, h) => g([
  rrect(w * 0.3, 0, w * 0.4, h, w * 0.2, "#5b9bd5"), rrect(0, h * 0.02, w, h * 0.14, h * 0.07, "#3f7fc0"),
  rrect(0, h * 0.84, w, h * 0.14, h * 0.07, "#3f7fc0")]);
export const loadingBar = (w, h) => g([rrect(0, 0, w, h, h / 2, "#ffffff"), rrect(0, 0, w, h, h / 2, "none", { stroke: "#5b9bd5", strokeWidth: 5 })]);
export const loadingBarFill = (w, h) => {
  const f = linear([["#7be495"], ["#2fb85f"]]);
  return g([defs(f), rrect(0, 0, w, h, h / 2, f.url), rrect(h * 0.4, h * 0.14, w - h * 0.8, h * 0.22, h * 0.11, "#ffffff", { opacity: 0.4 })]);
};

// ----- backgrounds -----
function clouds(w, h, n, seed) {
  const out = [];
  for (let i = 0; i < n; i++) {
    const x = ((i * 0.37 + seed) % 1) * w, y = h * (0.08 + ((i * 0.53 + seed * 3) % 1) * 0.25), s = h * (0.05 + (i % 3) * 0.015);
    out.push(g([ellipse(x, y, s * 2.2, s, "#ffffff"), circle(x - s * 0.8, y - s * 0.5, s * 0.9, "#ffffff"), circle(x + s * 0.5, y - s * 0.7, s * 1.1, "#ffffff")], { opacity: 0.9 }));
  }
  return out;
}

// A background is drawn at the bleed size (1680 x 960): the screens are laid out in its middle 1280 x 720,
// the design area, and the rest is what a wider or squarer screen shows round it. `design(w, h)` is that
// middle box of a w x h picture: its left and top edge and its size.
export function design(w, h) {
  const dw = (w * 1280) / 1680, dh = (h * 720) / 960;
  return { ox: (w - dw) / 2, oy: (h - dh) / 2, dw, dh };
}

// A bright hospital room: pale wall with a frieze, a window, a cross sign and the floor. The wall, its
// stripes, the frieze and the floor run to every edge; the window and the sign keep their places in the
// design area.
export function hospitalRoom(wall, floor, accent, { sign = true } = {}) {
  return (w, h) => {
    const { ox, oy, dw, dh } = design(w, h);
    const fy = oy + dh * 0.72, wall2 = shade(wall, -0.03);
    const sky = linear([["#8fd3ff"], ["#d8f1ff"]]);
    const wx = ox + dw * 0.62, wy = oy + dh * 0.12, ww = dw * 0.24, wh = dh * 0.36;
    const period = dh * 0.12, first = ox - Math.ceil(ox / period) * period;
    const boards = Math.ceil((h - fy) / (dh * 0.028));
    return g([defs(sky),
      rect(0, 0, w, h, wall),
      ...Array.from({ length: Math.ceil((w - first) / period) }, (_, i) => rect(first + i * period, 0, dh * 0.06, fy, wall2)),
      rect(0, fy - dh * 0.16, w, dh * 0.16, shade(accent, 0.55)), rect(0, fy - dh * 0.165, w, dh * 0.012, shade(accent, 0.2)),
      rrect(wx - 10, wy - 10, ww + 20, wh + 20, 18, "#ffffff"), rrect(wx, wy, ww, wh, 10, sky.url),
      ...clouds(ww, wh, 2, 0.2).map((c) => g(c, { transform: `translate(${wx} ${wy})` })),
      rect(wx + ww / 2 - 5, wy, 10, wh, "#ffffff"), rect(wx, wy + wh / 2 - 5, ww, 10, "#ffffff"),
      !sign ? "" : g([rrect(-36, -36, 72, 72, 14, "#ffffff"), rect(-9, -26, 18, 52, "#ff5a5a"), rect(-26, -9, 52, 18, "#ff5a5a")], { transform: `translate(${ox + dw * 0.36} ${oy + dh * 0.1})` }),
      rect(0, fy, w, h - fy, floor), rect(0, fy, w, dh * 0.02, shade(floor, -0.12)),
      ...Array.from({ length: boards }, (_, i) => rect(0, fy + dh * 0.28 * (0.2 + i * 0.1), w, 2, shade(floor, -0.05))),
    ]);
  };
}
// The playful menu: sky, sun, rainbow and rolling hills; the hills reach the bottom edge at every shape.
export function playful(w, h) {
  const { ox, oy, dw, dh } = design(w, h);
  const sky = linear([["#6ec9ff"], ["#c9f0ff"]]);
  const bands = ["#ff6b6b", "#ffa94d", "#ffe066", "#69db7c", "#4dabf7", "#9775fa"];
  const X = (f) => ox + dw * f, Y = (f) => oy + dh * f;
  return g([defs(sky), rect(0, 0, w, h, sky.url),
    // the rainbow: bands of one centre, each inside the one before
    ...bands.map((c, i) => {
      const bw = dh * 0.036, rx = dw * 0.4 - i * bw, ry = dh * 0.6 - i * bw, cx = w / 2, cy = Y(0.84);
      return path(`M${cx - rx} ${cy} A${rx} ${ry} 0 0 1 ${cx + rx} ${cy}`, "none", { stroke: c, strokeWidth: bw + 1 });
    }),
    circle(X(0.5), Y(0.1), dh * 0.13, "#ffe066", { opacity: 0.35 }), circle(X(0.5), Y(0.1), dh * 0.095, "#ffe066"),
    ...clouds(dw, dh, 4, 0.2).map((c) => g(c, { transform: `translate(${ox} ${oy})` })),
    ...clouds(ox, dh, 1, 0.55).map((c) => g(c, { transform: `translate(0 ${oy})` })),
    ...clouds(ox, dh, 1, 0.15).map((c) => g(c, { transform: `translate(${ox + dw} ${oy})` })),
    ellipse(X(0.2), Y(1.02), w * 0.45, dh * 0.3 + oy, "#7bd66a"), ellipse(X(0.85), Y(1.05), w * 0.5, dh * 0.32 + oy, "#5cc85a"),
    ellipse(X(0.5), Y(1.12), w * 0.6, dh * 0.3 + oy, "#8fe07a"),
    ...[[0.12, 0.9], [0.3, 0.94], [0.66, 0.92], [0.82, 0.88]].map(([x, y]) => g([circle(X(x), Y(y), dh * 0.014, "#ffffff"), circle(X(x), Y(y), dh * 0.006, "#ffd23f")])),
  ]);
}
// The bone view's back: a dark blue light box.
export function lightBox(w, h) {
  const gl = linear([["#0d2547"], ["#2a5f9e"], ["#0d2547"]]);
  return g([defs(gl), rect(0, 0, w, h, gl.url),
    ...Array.from({ length: 12 }, (_, i) => rect(0, (i * h) / 12, w, 2, "#ffffff", { opacity: 0.05 })),
    ...Array.from({ length: 20 }, (_, i) => rect((i * w) / 20, 0, 2, h, "#ffffff", { opacity: 0.05 }))]);
}
// A tray: a rounded steel-blue board with a lip.
export const tray = (w, h) => {
  const r = Math.min(w, h) * 0.18;
  const t = linear([["#8fd8c8"], ["#5fbfac"]]);
  return g([defs(t), rrect(4, h * 0.08, w - 8, h * 0.9, r, "#3f9c8a"), rrect(4, 2, w - 8, h * 0.88, r, t.url),
    w > h ? rrect(4 + r * 0.6, 2 + h * 0.08, w - 8 - r * 1.2, h * 0.08, h * 0.04, "#ffffff", { opacity: 0.7 })
      : rrect(4 + w * 0.08, 2 + r * 0.6, w * 0.06, h - r * 1.2, w * 0.03, "#ffffff", { opacity: 0.7 })]);
};

// A white bubble for the title letters (the scene tints it per letter).
export const letterBubble = (w, h) => g([
  ellipse(w / 2, h * 0.47, w * 0.46, h * 0.44, "#d8d8d8"), ellipse(w / 2, h * 0.45, w * 0.46, h * 0.43, "#ffffff"),
  ellipse(w * 0.36, h * 0.24, w * 0.14, h * 0.08, "#ffffff"), path(`M${w * 0.44} ${h * 0.86} L${w * 0.56} ${h * 0.86} L${w / 2} ${h * 0.98}Z`, "#e8e8e8")]);
// The title board: a rounded candy board with dots round its edge.
export const board = (color) => (w, h) => {
  const r = h * 0.3;
  return g([rrect(4, 10, w - 8, h - 12, r, shade(color, -0.3)), rrect(4, 4, w - 8, h - 12, r, color),
    rrect(16, 14, w - 32, h - 32, r * 0.7, shade(color, 0.3)),
    ...Array.from({ length: 14 }, (_, i) => circle(24 + (i * (w - 48)) / 13, 9, 4, "#ffffff", { opacity: 0.8 }))]);
};
// A speech bubble with its tail to the lower right.
export const speechBubble = (color) => (w, h) => g([
  path(`M${w * 0.7} ${h * 0.72} L${w * 0.92} ${h * 0.98} L${w * 0.56} ${h * 0.76}Z`, "#ffffff"),
  rrect(4, 4, w - 8, h * 0.76, h * 0.3, "#ffffff"), rrect(4, 4, w - 8, h * 0.76, h * 0.3, "none", { stroke: color, strokeWidth: 6 })]);
// A round-cornered card (ailment pictures), and a round badge (the logo).
export const card = (w, h) => g([rrect(6, 10, w - 12, h - 14, 28, "#00000020"), rrect(6, 6, w - 12, h - 14, 28, "#ffffff"),
  rrect(6, 6, w - 12, h - 14, 28, "none", { stroke: "#ffb3c6", strokeWidth: 6 })]);
export const badge = (w, h) => {
  const gl = radial([["#ffffff"], ["#dff3ff"]]);
  return g([defs(gl), ellipse(w / 2, h / 2 + 6, w * 0.48, h * 0.46, "#3f9ff2"), ellipse(w / 2, h / 2, w * 0.48, h * 0.46, gl.url),
    ellipse(w / 2, h / 2, w * 0.48, h * 0.46, "none", { stroke: "#ff6fa8", strokeWidth: 10 })]);
};
// A sky full of clouds (behind the menu's picture).
export const cloudCover = (w, h) => {
  const { dh } = design(w, h);
  const out = [rect(0, 0, w, h, "#bfe8ff")];
  const rows = Math.ceil(h / (dh * 0.24)) + 1, cols = Math.ceil(w / (dh * 0.33)) + 1;
  for (let row = 0; row < rows; row++)
    for (let i = 0; i < cols; i++) {
      const x = (i + (row % 2) * 0.5) * (dh * 0.33) - dh * 0.06, y = dh * (0.05 + row * 0.24), r = dh * 0.16;
      out.push(circle(x, y, r, row % 2 ? "#ffffff" : "#f2fbff"));
    }
  return g(out);
};

// A tray tile with a tool on it, and the empty tile left when the tool is out.
export const tile = (inner) => (w, h) => {
  const s = Math.min(w, h), r = s * 0.22;
  return g([rrect(s * 0.04, s * 0.08, w - s * 0.08, h - s * 0.1, r, "#c9dbe8"), rrect(s * 0.04, s * 0.04, w - s * 0.08, h - s * 0.1, r, "#ffffff"),
    inner(w, h)]);
};
export const emptySlot = (w, h) => {
  const s = Math.min(w, h), r = s * 0.22;
  return g([rrect(s * 0.06, s * 0.06, w - s * 0.12, h - s * 0.12, r, "#e6f0f6"),
    // a solid edge: the rasteriser draws a stray line where a dashed rounded outline closes
    rrect(s * 0.06, s * 0.06, w - s * 0.12, h - s * 0.12, r, "none", { stroke: "#b8cfdf", strokeWidth: s * 0.04 })]);
};
// Keys of the grown-ups' check: light keys for the digits (their label is drawn on them), a delete key
// and an OK key; the panel, with a light band for its title, and the answer field.
export const lightKey = (w, h) => {
  const r = Math.min(w, h) * 0.24;
  return g([rrect(3, 7, w - 6, h - 9, r, "#9fbcd1"), rrect(3, 3, w - 6, h - 9, r, "#ffffff"),
    rrect(3, 3, w - 6, h - 9, r, "none", { stroke: "#cfe0ec", strokeWidth: 3 })]);
};
export const lightPanel = (w, h) => {
  const r = Math.min(w, h) * 0.08, band = h * 0.15;
  return g([rrect(6, 12, w - 12, h - 14, r, "#00000026"), rrect(6, 6, w - 12, h - 14, r, "#fffaf2"),
    path(`M6 ${6 + r} A${r} ${r} 0 0 1 ${6 + r} 6 L${w - 6 - r} 6 A${r} ${r} 0 0 1 ${w - 6} ${6 + r} L${w - 6} ${band} L6 ${band}Z`, "#d6ecff"),
    rrect(6, 6, w - 12, h - 14, r, "none", { stroke: "#9fc9ee", strokeWidth: 6 })]);
};
export const answerField = (w, h) => g([rrect(3, 3, w - 6, h - 6, h * 0.25, "#ffffff"), rrect(3, 3, w - 6, h - 6, h * 0.25, "none", { stroke: "#9fbcd1", strokeWidth: 5 }),
  rect(w * 0.1, h * 0.72, w * 0.8, 3, "#cfe0ec")]);

// The picture for a device held upright, in a square: the phone standing, a round arrow, the phone lying
// on its side with the game's happy face and a green tick. Nothing to read.
export function turnDevice(w, h) {
  const k = Math.min(w, h) / 900;
  const phone = (x, y, pw, ph, screen) => g([
    rrect(x, y + 8, pw, ph, 40, "#1f2f4a", { opacity: 0.18 }),
    rrect(x, y, pw, ph, 40, "#3a4a6b"), rrect(x + 18, y + 18, pw - 36, ph - 36, 24, screen),
  ]);
  const face = (cx, cy, r) => g([
    circle(cx, cy, r, "#ffd7c2"), ellipse(cx - r * 0.36, cy - r * 0.1, r * 0.1, r * 0.13, "#3a2a2a"),
    ellipse(cx + r * 0.36, cy - r * 0.1, r * 0.1, r * 0.13, "#3a2a2a"),
    stroke(`M${cx - r * 0.4} ${cy + r * 0.28} Q${cx} ${cy + r * 0.62} ${cx + r * 0.4} ${cy + r * 0.28}`, "#9b3a3a", r * 0.1),
    ellipse(cx - r * 0.6, cy + r * 0.22, r * 0.16, r * 0.1, "#ff8fa3", { opacity: 0.6 }),
    ellipse(cx + r * 0.6, cy + r * 0.22, r * 0.16, r * 0.1, "#ff8fa3", { opacity: 0.6 })]);
  return g([
    g([
      phone(70, 300, 220, 400, "#cfd8e6"),
      // the round arrow from the standing phone over to the lying one
      stroke("M190 250 C250 90 520 70 620 230", "#ff9f2e", 34),
      path("M660 190 L640 300 L560 240 Z", "#ff9f2e"),
      phone(430, 430, 420, 240, "#bfe8ff"),
      face(640, 550, 80),
      circle(800, 420, 52, "#3cc46b"), stroke("M774 420 L794 442 L830 398", "#ffffff", 14),
    ], { transform: `translate(${(w - 900 * k) / 2} ${(h - 900 * k) / 2}) scale(${k})` }),
  ]);
}

// The guiding hand of the wordless guidance, its fingertip at the top middle of its box (the scene puts
// its pivot there): a big friendly glove with a blue cuff and a shine, unlike the screens' own hints.
export const guideHand = [100, 120, () => g([
  path("M44 6 C52 2 60 6 60 15 L60 52 C66 46 76 48 78 56 C84 50 94 54 94 62 L94 80 C94 98 82 106 66 106 L52 106 C36 106 26 96 22 82 L12 62 C8 52 20 46 28 54 L44 68 L44 15 C44 11 44 8 44 6Z",
    "#ffffff", { stroke: "#2c3e50", strokeWidth: 5, strokeLinejoin: "round" }),
  path("M60 52 L60 66 M78 56 L78 68", "none", { stroke: "#2c3e50", strokeWidth: 4, strokeLinecap: "round" }),
  rrect(30, 100, 62, 18, 8, "#4fb3f2", { stroke: "#2c3e50", strokeWidth: 4 }),
  ellipse(52, 24, 4, 9, "#d6ecff"),
])];
// The ring that pulses round the thing to take next: a soft warm glow with a bright rim.
export const guideHalo = (w, h) => {
  const s = Math.min(w, h);
  const glow = radial([["#fff3b0", 0.55, 0], ["#ffe066", 0.8, 0.55], ["#ffd23f", 1, 0]]);
  return g([defs(glow), circle(w / 2, h / 2, s / 2, glow.url),
    circle(w / 2, h / 2, s * 0.4, "none", { stroke: "#ffffff", strokeWidth: s * 0.035, opacity: 0.9 })]);
};
