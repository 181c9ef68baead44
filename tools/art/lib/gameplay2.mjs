// The wound-surgery screen's own pictures: the close-ups of the leg and the hand in each patient's skin
// and clothes, the wound pieces laid on either of them, the tools as this screen holds them, the trolley,
// and the bone view (x-ray limbs, the broken pieces, the drape). Every drawing is made in the canvas units
// of tools/scenes/gen_gameplay2.py (the bone view's in its own units), so a point of a drawing is the
// point of the screen the generator names; `box` scales a drawing to the size it is shown at.
import { circle, ellipse, g, path, rect, rrect, shade, stroke, mix, linear, defs } from "./svg.mjs";

const box = (dw, dh, fn) => (w, h) => g(fn(), { transform: `scale(${w / dw} ${h / dh})` });
const STEEL = "#c9d3dc", STEEL_D = "#8e9aa6", STEEL_L = "#eef3f7";

// ---- the close-ups: 210 x 625, the limb's top beyond the top of the tallest screen. The cut line runs
// at x 75 from y 262 to 571; the camera is laid at (150, 333), the scissor halves at y 445. ----
export const LIMB = [210, 625];

function clothesTop(p, bottom) {
  const cl = p.clothes;
  return g([
    path(`M-4 0 L214 0 L214 ${bottom - 18} C160 ${bottom - 8} 50 ${bottom - 8} -4 ${bottom - 18} Z`, cl),
    path(`M-4 0 L40 0 C34 60 30 ${bottom - 60} 36 ${bottom - 12} C20 ${bottom - 14} 6 ${bottom - 16} -4 ${bottom - 18} Z`, shade(cl, -0.12), { opacity: 0.6 }),
    path(`M-4 ${bottom - 30} C50 ${bottom - 20} 160 ${bottom - 20} 214 ${bottom - 30} L214 ${bottom - 4} C160 ${bottom + 8} 50 ${bottom + 8} -4 ${bottom - 4} Z`, p.trim),
    path(`M-4 ${bottom - 30} C50 ${bottom - 20} 160 ${bottom - 20} 214 ${bottom - 30} L214 ${bottom - 24} C160 ${bottom - 14} 50 ${bottom - 14} -4 ${bottom - 24} Z`, shade(p.trim, -0.12)),
  ]);
}

export function legCloseUp(p) {
  return box(...LIMB, () => {
    const sk = p.skin, dark = shade(sk, -0.12), light = shade(sk, 0.25);
    const leg = "M14 120 L190 120 C192 180 188 210 186 240 C192 290 198 330 196 380 C194 440 170 500 152 556 " +
      "C176 566 200 580 206 600 C208 616 196 624 176 624 L62 624 C44 624 36 612 40 592 L44 556 " +
      "C30 500 14 440 12 380 C10 320 16 280 16 240 C14 200 12 170 14 120 Z";
    return g([
      path(leg, sk),
      path("M16 130 C24 220 22 330 28 420 C34 480 44 520 50 556 L44 556 C30 500 14 440 12 380 C10 320 16 280 16 240 C14 200 12 170 16 130 Z", dark, { opacity: 0.55 }),
      path("M168 140 C176 230 186 300 184 380 C182 430 170 480 158 530", "none", { stroke: light, strokeWidth: 10, strokeLinecap: "round", opacity: 0.35 }),
      ellipse(100, 238, 40, 22, shade(sk, -0.05)), ellipse(96, 232, 26, 12, light, { opacity: 0.4 }),
      // ankle bones and toes
      ellipse(60, 556, 10, 8, shade(sk, -0.08)), ellipse(140, 556, 10, 8, shade(sk, -0.08)),
      ...[[196, 606, 11], [180, 612, 9], [165, 616, 8], [151, 618, 7]].map(([x, y, r]) => circle(x, y, r, shade(sk, 0.08))),
      path("M62 622 C110 626 170 626 200 612", "none", { stroke: dark, strokeWidth: 4, opacity: 0.5 }),
      clothesTop(p, 180),
    ]);
  });
}

export function handCloseUp(p) {
  return box(...LIMB, () => {
    const sk = p.skin, dark = shade(sk, -0.12), light = shade(sk, 0.25), crease = shade(sk, -0.2);
    const arm = "M26 120 L190 120 C192 200 194 290 192 380 C190 400 186 410 184 420 C196 440 202 480 198 520 " +
      "C196 544 190 560 188 572 L20 572 C14 540 12 480 22 430 C26 416 30 408 32 400 C28 330 26 220 26 120 Z";
    const finger = (x, w) => g([
      rrect(x, 548, w, 70, w * 0.46, sk), rrect(x + 3, 548, w * 0.28, 62, w * 0.14, dark, { opacity: 0.35 }),
      path(`M${x + 6} 590 Q${x + w / 2} 600 ${x + w - 6} 590`, "none", { stroke: crease, strokeWidth: 3, strokeLinecap: "round", opacity: 0.7 })]);
    return g([
      path(arm, sk),
      path("M28 130 C36 230 34 330 40 400 C32 420 26 460 26 520 L20 572 C14 540 12 480 22 430 C26 416 30 408 32 400 C28 330 26 220 28 130 Z", dark, { opacity: 0.55 }),
      path("M172 140 C180 230 184 320 180 390", "none", { stroke: light, strokeWidth: 10, strokeLinecap: "round", opacity: 0.35 }),
      path("M40 402 Q110 416 180 404", "none", { stroke: crease, strokeWidth: 3, strokeLinecap: "round", opacity: 0.5 }),
      // the curled fingers, their backs down from the knuckles
      finger(18, 44), finger(62, 44), finger(106, 42), finger(148, 38),
      ...[[40, 552], [84, 554], [127, 553], [167, 550]].map(([x, y]) => ellipse(x, y, 14, 7, light, { opacity: 0.55 })),
      // the thumb along the side of the fist
      path("M182 428 C204 446 212 492 204 530 C200 548 186 552 178 540 C172 510 176 470 172 440 Z", sk),
      path("M182 428 C196 450 200 490 196 524", "none", { stroke: dark, strokeWidth: 4, strokeLinecap: "round", opacity: 0.5 }),
      ellipse(192, 530, 9, 7, light, { opacity: 0.6 }),
      clothesTop(p, 180),
    ]);
  });
}

// ---- the wound pieces, all in the graze's box: 90 x 353, the cut line at x 45 from y 22 to 331 ----
export const GRAZE = [90, 353];
const CUT0 = 22, CUT1 = 331;

export const graze = box(...GRAZE, () => {
  const blob = (dx, dy, fill, op) => path(`M45 ${4 + dy} C${72 - dx} ${20 + dy} ${86 - dx} 90 ${82 - dx} 176 C${80 - dx} 262 ${70 - dx} ${330 - dy} 45 ${349 - dy} ` +
    `C${22 + dx} ${332 - dy} ${8 + dx} 262 ${10 + dx} 176 C${6 + dx} 96 ${18 + dx} ${22 + dy} 45 ${4 + dy} Z`, fill, { opacity: op });
  return g([
    blob(0, 0, "#f6b0a8", 0.85), blob(10, 14, "#ee7c7c", 0.9), blob(20, 32, "#e0505a", 0.9),
    ...[0.12, 0.26, 0.4, 0.54, 0.68, 0.82].map((t, i) => stroke(`M${36 + (i % 2) * 6} ${CUT0 + (CUT1 - CUT0) * t} l${16 - (i % 2) * 6} ${-6 + (i % 3) * 5}`, "#b82e3e", 3.5)),
    circle(14, 120, 4, "#e0505a"), circle(78, 250, 3.5, "#e0505a"), circle(20, 290, 3, "#e0505a"),
  ]);
});

export const ointment = box(...GRAZE, () => g([
  path("M45 0 C76 16 92 90 88 176 C86 262 74 336 45 353 C16 336 4 262 2 176 C-2 90 14 16 45 0 Z", "#ffd23f", { opacity: 0.5 }),
  path("M45 14 C68 30 80 96 76 176 C74 258 64 322 45 338 C26 322 16 258 14 176 C10 96 22 30 45 14 Z", "#ffe680", { opacity: 0.4 }),
  ellipse(30, 90, 7, 26, "#ffffff", { opacity: 0.8 }), ellipse(58, 230, 5, 16, "#ffffff", { opacity: 0.6 }),
  ellipse(36, 300, 4, 9, "#ffffff", { opacity: 0.55 }),
]));

// The cut, drawn open; the code squeezes it to a third of its width and grows it down from its top.
export const cut = (w, h) => g([
  path(`M${w / 2} 0 C${w * 1.02} ${h * 0.12} ${w} ${h * 0.88} ${w / 2} ${h} C0 ${h * 0.88} ${-w * 0.02} ${h * 0.12} ${w / 2} 0Z`, "#e0505a"),
  path(`M${w / 2} ${h * 0.02} C${w * 0.8} ${h * 0.14} ${w * 0.8} ${h * 0.86} ${w / 2} ${h * 0.98} C${w * 0.2} ${h * 0.86} ${w * 0.2} ${h * 0.14} ${w / 2} ${h * 0.02}Z`, "#8e1530"),
  path(`M${w / 2} ${h * 0.1} C${w * 0.62} ${h * 0.3} ${w * 0.62} ${h * 0.7} ${w / 2} ${h * 0.9}`, "none", { stroke: "#c8324a", strokeWidth: w * 0.12, strokeLinecap: "round" }),
]);

// The closed cut with its first n stitches; the needle's tip crosses the cut at these heights.
export const STITCH_Y = [50, 131.6, 202.1, 270.1];
export const stitches = (n) => box(...GRAZE, () => g([
  stroke(`M45 ${CUT0} C47 ${CUT0 + 100} 43 ${CUT1 - 100} 45 ${CUT1}`, "#d9606e", 5),
  stroke(`M45 ${CUT0} C47 ${CUT0 + 100} 43 ${CUT1 - 100} 45 ${CUT1}`, "#f3a0a8", 2),
  ...STITCH_Y.slice(0, n).map((y) => g([
    stroke(`M31 ${y - 9} L59 ${y + 9}`, "#2f4fd8", 4.5), stroke(`M31 ${y + 9} L59 ${y - 9}`, "#2f4fd8", 4.5),
    circle(31, y - 9, 2.2, "#1d2f8a"), circle(59, y + 9, 2.2, "#1d2f8a"), circle(31, y + 9, 2.2, "#1d2f8a"), circle(59, y - 9, 2.2, "#1d2f8a")])),
]));

// ---- hints ----
// The tool hint: a fat arrow whose tip is the bottom edge of its picture (its place), pointing down.
export const arrowTip = (w, h) => {
  const s = Math.max(2, w * 0.06);
  return g([
    path(`M${w * 0.3} ${s} L${w * 0.7} ${s} L${w * 0.7} ${h * 0.5} L${w - s} ${h * 0.5} L${w / 2} ${h - s * 0.6} L${s} ${h * 0.5} L${w * 0.3} ${h * 0.5} Z`,
      "#ffd23f", { stroke: "#e08a00", strokeWidth: s, strokeLinejoin: "round" }),
    rect(w * 0.38, s * 2, w * 0.08, h * 0.42, "#ffffff", { opacity: 0.5 })]);
};
// Where the scissors and the camera go: a dashed glowing outline round the wound.
export const woundOutline = (w, h) => {
  const t = Math.min(w, h) * 0.05;
  return g([
    rrect(t, t, w - 2 * t, h - 2 * t, w * 0.45, "#fff7a0", { opacity: 0.18 }),
    rrect(t, t, w - 2 * t, h - 2 * t, w * 0.45, "none", { stroke: "#ffd23f", strokeWidth: t }),
    rrect(t, t, w - 2 * t, h - 2 * t, w * 0.45, "none", { stroke: "#ffffff", strokeWidth: t * 0.4, strokeDasharray: `${t * 2.4} ${t * 1.6}` })]);
};
// The drop spot of the bone view: a ring with a drop in it.
export const dropSpot = (w, h) => {
  const s = Math.min(w, h), cx = w / 2, cy = h / 2;
  return g([
    circle(cx, cy, s * 0.42, "#7fe3ff", { opacity: 0.2 }),
    circle(cx, cy, s * 0.42, "none", { stroke: "#ffd23f", strokeWidth: s * 0.08 }),
    circle(cx, cy, s * 0.42, "none", { stroke: "#ffffff", strokeWidth: s * 0.03, strokeDasharray: `${s * 0.12} ${s * 0.1}` }),
    path(`M${cx} ${cy - s * 0.2} C${cx + s * 0.14} ${cy} ${cx + s * 0.14} ${cy + s * 0.16} ${cx} ${cy + s * 0.16} C${cx - s * 0.14} ${cy + s * 0.16} ${cx - s * 0.14} ${cy} ${cx} ${cy - s * 0.2}Z`, "#8b5cff")]);
};

// ---- tools, as this screen holds them ----
// The scalpel, blade down: its tip is the bottom middle; the finger holds it 40 from the top.
export const knifeDown = box(36, 100, () => g([
  rrect(7, 0, 22, 56, 9, "#4aa3e0"), rrect(7, 0, 8, 56, 4, "#7cc3f2"),
  ...[12, 24, 36].map((y) => rrect(11, y, 14, 4, 2, "#2f7fb8")),
  rrect(12, 54, 12, 9, 3, STEEL_D),
  path("M12 62 L26 62 C28 76 24 90 18 100 C14 90 10 76 12 62Z", STEEL),
  path("M18 62 L26 62 C28 76 24 90 18 100 Z", STEEL_L),
]));

// A scissor half lying on the limb: its finger ring round the pivot (x 25), the blade out to the tip at the
// far end. `toLeft` mirrors it (the ring on the right, the blade pointing left).
export function scissorHalf(len, toLeft) {
  return (w, h) => {
    const k = h / 44, L = w / k, ring = "#ff8a3d", edge = "#5b6b7a";
    const blade = `M38 16 C${L * 0.5} 8 ${L * 0.8} 12 ${L - 1} 22 C${L * 0.8} 32 ${L * 0.5} 34 38 30 Z`;
    const half = g([
      path(blade, STEEL, { stroke: edge, strokeWidth: 2.5, strokeLinejoin: "round" }),
      path(`M40 17 C${L * 0.5} 10 ${L * 0.8} 13 ${L - 4} 21 L40 22 Z`, STEEL_L),
      circle(22, 22, 18, ring, { stroke: shade(ring, -0.3), strokeWidth: 2.5 }), circle(22, 22, 9, "#fff3ea"),
      circle(41, 23, 6, STEEL_D), circle(41, 23, 2.5, STEEL_L),
    ]);
    const drawn = toLeft ? g(half, { transform: `translate(${L} 0) scale(-1 1)` }) : half;
    return g(drawn, { transform: `scale(${k})` });
  };
}

// The needle lying left, its tip at the left end on the line 48 from the top of its 110 x 64 picture, the
// thread curling above from the eye at the right end.
export const needleLeft = box(110, 64, () => g([
  stroke("M96 48 C106 34 100 14 82 12 C62 10 56 26 66 32 C76 38 84 24 72 18 C56 10 40 16 30 26", "#ffffff", 7),
  stroke("M96 48 C106 34 100 14 82 12 C62 10 56 26 66 32 C76 38 84 24 72 18 C56 10 40 16 30 26", "#3b5bdb", 4),
  path("M6 48 C36 43 70 43 98 47", "none", { stroke: "#4a5866", strokeWidth: 9, strokeLinecap: "round" }),
  path("M6 48 C36 43 70 43 98 47", "none", { stroke: STEEL, strokeWidth: 5.5, strokeLinecap: "round" }),
  path("M12 46.5 C40 43 70 43 92 45", "none", { stroke: STEEL_L, strokeWidth: 2, strokeLinecap: "round" }),
  path("M0 48 L13 43.5 L13 52.5 Z", "#4a5866"),
  ellipse(98, 47, 7, 5, "none", { stroke: "#4a5866", strokeWidth: 3 }),
]));

// Forceps, jaws up and open a little, the hinge 60 from the top of a 60 x 142.5 picture, rings below.
export const clampUp = box(60, 142.5, () => g([
  path("M27 60 L23 6 C23 2 27 0 29 4 L31 58 Z", STEEL), path("M33 60 L37 6 C37 2 33 0 31 4 L29 58 Z", STEEL_D),
  rrect(21, 0, 7, 12, 3, "#5b6b7a"), rrect(32, 0, 7, 12, 3, "#5b6b7a"),
  circle(30, 60, 6, STEEL_D), circle(30, 60, 2.5, STEEL_L),
  path("M27 62 C20 84 14 100 12 112 L20 114 C22 100 28 84 32 64Z", STEEL),
  path("M33 62 C40 84 46 100 48 112 L40 114 C38 100 32 84 28 64Z", STEEL_D),
  circle(15, 124, 13, "#3cc46b"), circle(15, 124, 6.5, "#f2fff6"),
  circle(45, 124, 13, "#3cc46b"), circle(45, 124, 6.5, "#f2fff6"),
]));

// The trolley under the limb: the tray board with its rim, then the cabinet down past the bottom edge.
export const trolley = (w, h) => {
  const top = linear([["#9fe0d2"], ["#5fbfac"]]);
  const front = linear([["#ffffff"], ["#e4edf3"]]);
  return g([defs(top, front),
    rrect(6, 10, w - 12, h, 26, "#3f9c8a"),
    rrect(6, 2, w - 12, 150, 26, top.url),
    rrect(22, 12, w - 44, 10, 5, "#ffffff", { opacity: 0.6 }),
    rect(18, 150, w - 36, h - 150, front.url),
    rect(18, 150, w - 36, 10, "#c9d6df"),
    rrect(34, 176, (w - 84) / 2, 80, 12, "#f7fbfd", { stroke: "#c9d6df", strokeWidth: 3 }),
    rrect(50 + (w - 84) / 2, 176, (w - 84) / 2, 80, 12, "#f7fbfd", { stroke: "#c9d6df", strokeWidth: 3 }),
    rrect(34 + (w - 84) / 4 - 30, 206, 60, 12, 6, "#8fb8d8"), rrect(50 + (w - 84) * 0.75 - 30, 206, 60, 12, 6, "#8fb8d8"),
  ]);
};

// The dropper in hand: bulb on top, the tip at the bottom middle (125 below the finger, of 194).
export const dropperDown = box(60, 194, () => g([
  rrect(14, 0, 32, 58, 16, "#ff7a59"), rrect(18, 6, 8, 40, 4, "#ffab91", { opacity: 0.8 }),
  rrect(9, 52, 42, 14, 5, "#d85a3c"),
  path("M19 66 L41 66 L39 168 L32 194 L28 194 L21 168Z", "#e6f4ff", { opacity: 0.92 }),
  path("M21 118 L39 118 L39 168 L32 194 L28 194 L21 168Z", "#8b5cff", { opacity: 0.85 }),
  rrect(23, 72, 5, 92, 2.5, "#ffffff"),
]));

// ---- the bone view, in its own units (gen_gameplay2.py's ThirdScreen) ----
// The x-ray limb's box: x -200..130, y -255..600 (y up); drawn in a 330 x 855 box (y down).
export const XRAY = [330, 855];
const X = (x) => x + 200, Y = (y) => 600 - y;

function boneBar(x0, y0, x1, y1, { fill = "#f4f9ff", knobs = true, jagTop = false, jagBottom = false } = {}) {
  // a bone standing from (x0, y0) to (x1, y1), bone-view units, y up
  const l = X(x0), r = X(x1), t = Y(y1), b = Y(y0), w = r - l, k = w * 0.3;
  const parts = [rrect(l + w * 0.18, t + k * 0.6, w * 0.64, b - t - k * 1.2, w * 0.3, fill)];
  if (knobs) {
    if (!jagTop) parts.push(ellipse(l + w * 0.3, t + k, w * 0.3, k, fill), ellipse(r - w * 0.3, t + k, w * 0.3, k, fill));
    if (!jagBottom) parts.push(ellipse(l + w * 0.3, b - k, w * 0.3, k, fill), ellipse(r - w * 0.3, b - k, w * 0.3, k, fill));
  }
  const jag = (y, dir) => path(`M${l + w * 0.16} ${y} L${l + w * 0.34} ${y + dir * k * 0.9} L${l + w * 0.52} ${y} L${l + w * 0.7} ${y + dir * k * 0.9} L${r - w * 0.16} ${y}`, "none", { stroke: fill, strokeWidth: w * 0.14, strokeLinejoin: "round" });
  if (jagTop) parts.push(rect(l + w * 0.18, t, w * 0.64, k, fill), jag(t, -1));
  if (jagBottom) parts.push(rect(l + w * 0.18, b - k, w * 0.64, k, fill), jag(b, 1));
  parts.push(rrect(l + w * 0.3, t + k, w * 0.12, Math.max(0, b - t - 2 * k), w * 0.06, "#ffffff", { opacity: 0.7 }));
  return g(parts);
}

function xrayBody(p, outline) {
  // the limb seen through: the patient's own tone, lit from behind (a glow of its own id, one a picture)
  const fill = mix(p.skin, "#9fd8ff", 0.45);
  const glow = `<defs><radialGradient id="xrayGlow" cx="50%" cy="45%" r="70%" fx="50%" fy="45%">` +
    `<stop offset="0" stop-color="${shade(fill, 0.35)}" stop-opacity="0.75"/><stop offset="0.7" stop-color="${fill}" stop-opacity="0.6"/>` +
    `<stop offset="1" stop-color="${shade(fill, -0.2)}" stop-opacity="0.55"/></radialGradient></defs>`;
  return g([glow, path(outline, "url(#xrayGlow)"), path(outline, "none", { stroke: "#d8f3ff", strokeWidth: 5, opacity: 0.9 })]);
}

export function xrayLeg(p) {
  return box(...XRAY, () => {
    const outline = `M${X(-190)} 0 L${X(112)} 0 C${X(110)} ${Y(400)} ${X(104)} ${Y(300)} ${X(100)} ${Y(240)} ` +
      `C${X(108)} ${Y(150)} ${X(96)} ${Y(0)} ${X(60)} ${Y(-150)} L${X(36)} ${Y(-205)} C${X(60)} ${Y(-214)} ${X(74)} ${Y(-228)} ${X(72)} ${Y(-242)} ` +
      `C${X(70)} ${Y(-254)} ${X(40)} ${Y(-256)} ${X(10)} ${Y(-256)} L${X(-120)} ${Y(-256)} C${X(-140)} ${Y(-256)} ${X(-142)} ${Y(-236)} ${X(-136)} ${Y(-205)} ` +
      `L${X(-150)} ${Y(-150)} C${X(-186)} ${Y(0)} ${X(-196)} ${Y(150)} ${X(-186)} ${Y(240)} C${X(-192)} ${Y(300)} ${X(-194)} ${Y(400)} ${X(-190)} 0 Z`;
    const bone = "#f4f9ff";
    return g([
      xrayBody(p, outline),
      // the thigh bone and the knee
      boneBar(-115, 245, -45, 620, { knobs: false }), ellipse(X(-100), Y(250), 24, 16, bone), ellipse(X(-60), Y(250), 24, 16, bone),
      circle(X(-80), Y(265), 20, "#ffffff", { opacity: 0.55 }),
      // the head of the shin bone, the thin bone beside it, the ankle and the foot
      rrect(X(-122), Y(262), 84, 30, 13, bone), rrect(X(-110), Y(238), 60, 16, 6, bone),
      boneBar(-33, -200, -15, 230), circle(X(-24), Y(232), 12, bone),
      rrect(X(-110), Y(-203), 60, 20, 9, bone), ellipse(X(-78), Y(-226), 32, 12, bone),
      ...[[-120, -244, 24], [-92, -244, 22], [-64, -242, 20], [-36, -240, 22], [-8, -238, 24], [18, -236, 24], [42, -240, 20]].map(([x, y, w]) =>
        rrect(X(x) - w / 2, Y(y) - 8, w, 16, 8, bone, { opacity: 0.9 })),
    ]);
  });
}

export function xrayHand(p) {
  return box(...XRAY, () => {
    const fingers = [[-135, -235], [-75, -250], [-15, -248], [45, -225]];
    const outline = `M${X(-156)} 0 L${X(70)} 0 C${X(72)} ${Y(300)} ${X(68)} ${Y(220)} ${X(70)} ${Y(180)} ` +
      `C${X(84)} ${Y(130)} ${X(84)} ${Y(40)} ${X(72)} ${Y(-10)} L${X(70)} ${Y(-190)} C${X(70)} ${Y(-232)} ${X(22)} ${Y(-232)} ${X(20)} ${Y(-190)} ` +
      `L${X(12)} ${Y(-230)} C${X(12)} ${Y(-262)} ${X(-42)} ${Y(-262)} ${X(-44)} ${Y(-230)} L${X(-48)} ${Y(-234)} C${X(-48)} ${Y(-264)} ${X(-102)} ${Y(-264)} ${X(-104)} ${Y(-234)} ` +
      `L${X(-108)} ${Y(-222)} C${X(-110)} ${Y(-250)} ${X(-160)} ${Y(-250)} ${X(-162)} ${Y(-220)} L${X(-164)} ${Y(-20)} ` +
      `C${X(-174)} ${Y(-30)} ${X(-190)} ${Y(-26)} ${X(-190)} ${Y(0)} C${X(-188)} ${Y(50)} ${X(-176)} ${Y(110)} ${X(-160)} ${Y(160)} ` +
      `C${X(-160)} ${Y(200)} ${X(-158)} ${Y(300)} ${X(-156)} 0 Z`;
    const bone = "#f4f9ff";
    const fixed = [];
    // forearm bones and the wrist
    fixed.push(boneBar(-118, 190, -84, 620, { knobs: false }), boneBar(-24, 190, 4, 620, { knobs: false }));
    fixed.push(ellipse(X(-100), Y(192), 24, 12, bone), ellipse(X(-10), Y(192), 20, 11, bone));
    for (const [x, y] of [[-130, 160], [-98, 165], [-64, 162], [-30, 160], [4, 158], [-120, 135], [-86, 138], [-50, 136], [-16, 134], [18, 132]])
      fixed.push(ellipse(X(x), Y(y), 14, 11, bone, { opacity: 0.92 }));
    // the other hand bones; finger A's middle bone and B's are the broken pieces
    fingers.forEach(([x, tip], i) => {
      if (i !== 1) fixed.push(boneBar(x - 16, -5, x + 16, 120));
      if (i !== 1 && i !== 2) fixed.push(boneBar(x - 14, -150, x + 14, -30));
      fixed.push(boneBar(x - 12, -205, x + 12, -160), boneBar(x - 10, tip + 6, x + 10, -212));
    });
    // the thumb
    fixed.push(g([boneBar(-186, 0, -162, 105), boneBar(-184, -20, -164, 0)], { transform: `rotate(10 ${X(-174)} ${Y(50)})` }));
    return g([xrayBody(p, outline), ...fixed]);
  });
}

// The broken pieces, each standing up along the limb at rotation 0; jagged where they broke.
export const legBone = (i) => (w, h) => {
  const fill = "#f4f9ff", k = w * 0.22;
  const jag = (y, dir) => path(`M0 ${y} L${w * 0.25} ${y + dir * k} L${w * 0.5} ${y} L${w * 0.75} ${y + dir * k} L${w} ${y}`, fill);
  return g([
    rrect(w * 0.08, i === 0 ? 0 : k, w * 0.84, h - (i === 2 ? 0 : k) - (i === 0 ? 0 : k), w * 0.3, fill),
    i === 0 ? "" : g([rect(w * 0.08, k, w * 0.84, k, fill), jag(k, -1)]),
    i === 2 ? "" : g([rect(w * 0.08, h - 2 * k, w * 0.84, k, fill), jag(h - k, 1)]),
    rrect(w * 0.28, k * 1.4, w * 0.14, h - k * 2.8, w * 0.07, "#ffffff", { opacity: 0.85 }),
    rrect(w * 0.66, k * 1.6, w * 0.1, h - k * 3.2, w * 0.05, "#cfe6ff", { opacity: 0.8 }),
  ]);
};
export const handBone = (w, h) => {
  const fill = "#f4f9ff", k = w * 0.34;
  return g([
    rrect(w * 0.2, k * 0.7, w * 0.6, h - k * 1.4, w * 0.3, fill),
    ellipse(w * 0.3, k, w * 0.3, k, fill), ellipse(w * 0.7, k, w * 0.3, k, fill),
    ellipse(w * 0.3, h - k, w * 0.3, k, fill), ellipse(w * 0.7, h - k, w * 0.3, k, fill),
    rrect(w * 0.36, k * 1.3, w * 0.14, h - k * 2.6, w * 0.07, "#ffffff", { opacity: 0.85 }),
  ]);
};

// The sterile drape over the top of the limb in the bone view (the picture shows the cover alone).
export const drape = (kind) => (w, h) => {
  const cloth = "#6cc7a8", fold = shade(cloth, -0.18), hi = shade(cloth, 0.3);
  const sheen = linear([[shade(cloth, 0.12)], [cloth], [shade(cloth, -0.08)]], { x2: 1, y2: 0 });
  const edge = h * 0.8;
  const waves = kind === "leg" ? 5 : 4;
  let d = `M0 0 L${w} 0 L${w} ${edge}`;
  for (let i = waves; i > 0; i--) {
    const x1 = (w * (i - 0.5)) / waves, x0 = (w * (i - 1)) / waves;
    d += ` Q${x1} ${edge + h * 0.14} ${x0} ${edge}`;
  }
  d += " Z";
  return g([
    defs(sheen), path(d, "#00000030", { transform: `translate(0 ${h * 0.03})` }),
    path(d, sheen.url),
    ...Array.from({ length: waves - 1 }, (_, i) => stroke(`M${(w * (i + 1)) / waves} ${h * 0.1} L${(w * (i + 1)) / waves} ${edge}`, fold, w * 0.012)),
    rect(0, h * 0.06, w, h * 0.05, hi, { opacity: 0.5 }),
    ...Array.from({ length: 6 }, (_, i) => circle(w * (0.1 + i * 0.16), h * 0.35, w * 0.008, "#ffffff", { opacity: 0.7 })),
  ]);
};
