// The weight screen and the check-up ("Gameplay1"): the patient standing for the check-up in pieces (the
// body, the right arm and the right leg, the limbs a tool goes on), the sore of each ailment, the x-ray
// machine with its screen and the two films, the tools as they lie on the patient, and the weighing scale.
//
// The check-up's pieces are drawn in stage units (x right, y up) from gameplay1_layout.json, which the
// scene generator reads too: a piece's sprite is the part of that plane inside its rectangle, so the
// pieces fit together wherever the scene puts them, and a limb drawn here is where the scene says it is.
// Only the x-ray films use gradients, one each: gradient ids run in row order over the whole table, so
// more here would renumber them in every sprite after these rows.
import fs from "node:fs";
import { circle, ellipse, g, path, rect, rrect, shade, stroke, radial, defs, fit } from "./svg.mjs";
import * as P from "./patients.mjs";

export const LAYOUT = JSON.parse(fs.readFileSync(new URL("./gameplay1_layout.json", import.meta.url), "utf8"));
const L = LAYOUT;

// The part of the stage plane inside `box` ([x0, y0, x1, y1], y up), drawn into a w x h picture.
export const onStage = (box, draw) => (w, h) => {
  const [x0, y0, x1, y1] = box;
  return g(draw(), { transform: `translate(0 ${h}) scale(${w / (x1 - x0)} ${-h / (y1 - y0)}) translate(${-x0} ${-y0})` });
};
// Mirrors a drawing of the patient's right side onto its left (about the body's middle).
const mirrored = (content) => g(content, { transform: `translate(${2 * L.cx} 0) scale(-1 1)` });
// A centred rectangle of the stage plane, for pieces placed by their middle.
const around = ([x, y], w, h) => [x - w / 2, y - h / 2, x + w / 2, y + h / 2];

// ----- the patient for the check-up -----
// Outlines shared by the skin, the clothes and the x-ray's glow, in stage units.

// The right arm: a 3/4 sleeve from the shoulder to `sleeve_end`, the forearm tapering to the wrist, the hand.
function armParts(top = L.arm.top) {
  const a = L.arm, x = a.x, hw = a.width / 2, [hx, hy] = a.hand, r = a.hand_r, e = a.sleeve_end;
  return {
    skin: `M${x - hw} ${top} L${x + hw} ${top} C${x + hw + 2} ${e - 60} ${x + hw - 4} ${hy + 80} ${x + hw - 8} ${hy + 30}
      L${x - hw + 8} ${hy + 30} C${x - hw + 4} ${hy + 80} ${x - hw - 2} ${e - 60} ${x - hw} ${top}Z`,
    hand: [hx, hy, r], thumb: [hx - r * 0.8, hy + r * 0.42, r * 0.4],
    sleeve: `M${x - hw - 30} ${a.top + 10} C${x - hw - 4} ${a.top + 28} ${x + hw - 30} ${a.top + 28} ${x + hw - 10} ${a.top + 8}
      C${x + hw} ${a.top - 4} ${x + hw + 4} ${a.top - 20} ${x + hw + 4} ${a.top - 36} L${x + hw + 2} ${e} L${x - hw - 2} ${e}
      L${x - hw - 4} ${a.top - 30} C${x - hw - 6} ${a.top - 10} ${x - hw - 16} ${a.top + 2} ${x - hw - 30} ${a.top + 10}Z`,
  };
}
// The right leg: the romper's short leg from `top` to `shorts_end`, the shin tapering to the ankle, the foot.
function legParts() {
  const l = L.leg, e = l.shorts_end;
  return {
    skin: `M${l.x0 + 6} ${e + 10} L${l.x1 - 6} ${e + 10} C${l.x1 - 2} ${e - 60} ${l.x1 - 10} ${l.ankle + 70} ${l.x1 - 18} ${l.ankle}
      L${l.x0 + 20} ${l.ankle} C${l.x0 + 12} ${l.ankle + 70} ${l.x0 + 4} ${e - 60} ${l.x0 + 6} ${e + 10}Z`,
    foot: [...l.foot, ...l.foot_r],
    shorts: `M${l.x0} ${l.top} L${l.x1} ${l.top} L${l.x1 - 2} ${e + 12} Q${l.x1 - 2} ${e} ${l.x1 - 14} ${e} L${l.x0 + 14} ${e}
      Q${l.x0 + 2} ${e} ${l.x0 + 2} ${e + 12}Z`,
  };
}
function torsoOutline() {
  const t = L.torso, c = L.cx, hs = t.half_shoulder, hb = t.half_belly, hh = t.half_hip;
  return `M${c - hs} ${t.shoulder} C${c - hs * 0.5} ${t.collar + 8} ${c + hs * 0.5} ${t.collar + 8} ${c + hs} ${t.shoulder}
    C${c + hs + 30} ${t.shoulder - 20} ${c + hb} ${t.shoulder - 110} ${c + hb} ${80}
    C${c + hb} ${30} ${c + hh} ${t.side + 20} ${c + hh} ${t.side} C${c + hh} ${t.hem + 10} ${c + hh * 0.6} ${t.hem} ${c} ${t.hem}
    C${c - hh * 0.6} ${t.hem} ${c - hh} ${t.hem + 10} ${c - hh} ${t.side} C${c - hh} ${t.side + 20} ${c - hb} ${30} ${c - hb} ${80}
    C${c - hb} ${t.shoulder - 110} ${c - hs - 30} ${t.shoulder - 20} ${c - hs} ${t.shoulder}Z`;
}

function arm(p) {
  const a = L.arm, skin = p.skin, dark = shade(skin, -0.12), cl = p.clothes, { skin: sk, hand, thumb, sleeve } = armParts();
  const [hx, hy, r] = hand;
  return g([
    path(sk, skin),
    path(`M${a.x + 18} ${a.sleeve_end} C${a.x + 30} ${a.sleeve_end - 60} ${a.x + 30} ${hy + 80} ${a.x + 24} ${hy + 30} L${a.x + 40} ${hy + 30}
      C${a.x + 44} ${hy + 80} ${a.x + 48} ${a.sleeve_end - 60} ${a.x + 46} ${a.sleeve_end}Z`, dark, { opacity: 0.4 }),
    circle(thumb[0], thumb[1], thumb[2], skin), circle(hx, hy, r, skin),
    ...[-0.4, 0, 0.4].map((k) => stroke(`M${hx + k * r} ${hy - r * 0.5} L${hx + k * r} ${hy - r * 0.84}`, dark, 5)),
    stroke(`M${hx - r * 0.6} ${hy + r * 0.86} Q${hx} ${hy + r * 0.7} ${hx + r * 0.6} ${hy + r * 0.86}`, dark, 4, { opacity: 0.6 }),
    ellipse(hx + r * 0.3, hy + r * 0.28, r * 0.24, r * 0.16, shade(skin, 0.25), { opacity: 0.6 }),
    path(sleeve, cl),
    path(`M${a.x + a.width / 2 - 22} ${a.top + 20} C${a.x + a.width / 2 - 6} ${a.top} ${a.x + a.width / 2 - 6} ${a.top - 60} ${a.x + a.width / 2 - 10} ${a.sleeve_end + 24}
      L${a.x + a.width / 2 - 26} ${a.sleeve_end + 24} C${a.x + a.width / 2 - 22} ${a.top - 60} ${a.x + a.width / 2 - 24} ${a.top} ${a.x + a.width / 2 - 22} ${a.top + 20}Z`,
    shade(cl, -0.12), { opacity: 0.6 }),
    rrect(a.x - a.width / 2 - 3, a.sleeve_end - 2, a.width + 6, 20, 10, shade(cl, -0.2)),
    rrect(a.x - a.width / 2 + 4, a.sleeve_end + 5, a.width - 8, 6, 3, p.trim, { opacity: 0.9 }),
  ]);
}

function leg(p) {
  const l = L.leg, skin = p.skin, dark = shade(skin, -0.1), cl = shade(p.clothes, -0.15), { skin: sk, foot, shorts } = legParts();
  const [fx, fy, rx, ry] = foot, e = l.shorts_end;
  return g([
    path(sk, skin),
    path(`M${l.x0 + 14} ${e} C${l.x0 + 10} ${e - 70} ${l.x0 + 16} ${l.ankle + 60} ${l.x0 + 26} ${l.ankle + 6} L${l.x0 + 44} ${l.ankle + 6}
      C${l.x0 + 32} ${l.ankle + 60} ${l.x0 + 28} ${e - 70} ${l.x0 + 34} ${e}Z`, dark, { opacity: 0.35 }),
    stroke(`M${l.x0 + 34} ${e - 36} Q${(l.x0 + l.x1) / 2} ${e - 50} ${l.x1 - 34} ${e - 36}`, dark, 5, { opacity: 0.55 }),
    ellipse(fx, fy, rx, ry, shade(skin, -0.04)),
    ...[0, 1, 2, 3].map((i) => circle(fx + rx * (0.78 - i * 0.2), fy + ry * (0.12 - i * 0.05), ry * (0.3 - i * 0.03), shade(skin, 0.12))),
    path(shorts, cl),
    rrect(l.x0 + 2, e, l.x1 - l.x0 - 4, 18, 9, shade(cl, -0.2)),
    rrect(l.x0 + 8, e + 6, l.x1 - l.x0 - 16, 6, 3, p.trim, { opacity: 0.9 }),
  ]);
}

function torso(p) {
  const t = L.torso, c = L.cx, hs = t.half_shoulder, hh = t.half_hip, cl = p.clothes, [nx0, ny0, nx1, ny1] = L.neck;
  return g([
    rrect(nx0, ny0, nx1 - nx0, ny1 - ny0, (nx1 - nx0) / 2, shade(p.skin, -0.1)),
    path(torsoOutline(), cl),
    path(`M${c - hh - 4} 10 C${c - 60} -14 ${c + 60} -14 ${c + hh + 4} 10 L${c + hh} ${t.side} C${c + hh} ${t.hem + 10} ${c + hh * 0.6} ${t.hem} ${c} ${t.hem}
      C${c - hh * 0.6} ${t.hem} ${c - hh} ${t.hem + 10} ${c - hh} ${t.side}Z`, shade(cl, -0.15)),
    path(`M${c - 48} ${t.collar} Q${c} ${t.collar - 46} ${c + 48} ${t.collar} L${c + 40} ${t.collar + 6} Q${c} ${t.collar - 28} ${c - 40} ${t.collar + 6}Z`, p.trim),
    circle(c, t.collar - 62, 9, p.trim), circle(c, t.collar - 104, 9, p.trim),
    g(path(P.starPath(56, 24, 5), p.trim, { opacity: 0.95 }), { transform: `translate(${c} 96) scale(1 -1)` }),
  ]);
}

// Each piece's picture holds all of what is drawn in it: nothing is cut at its edge. The extents of the
// right arm and leg as drawn above, and of the body with the left ones (mirrored) and the romper.
function fits(what, [x0, y0, x1, y1], [bx0, by0, bx1, by1]) {
  if (x0 < bx0 || y0 < by0 || x1 > bx1 || y1 > by1)
    throw new Error(`${what} (${x0}, ${y0})-(${x1}, ${y1}) is cut by its picture (${bx0}, ${by0})-(${bx1}, ${by1})`);
}
{
  const a = L.arm, l = L.leg, t = L.torso, hw = a.width / 2, m = (x) => 2 * L.cx - x;
  const armBox = [a.x - hw - 30, a.hand[1] - a.hand_r, a.x + hw + 4, a.top + 34];
  const legBox = [l.x0 - 2, l.foot[1] - l.foot_r[1], Math.max(l.x1, l.foot[0] + l.foot_r[0]), l.top];
  fits("the arm", armBox, L.pieces.arm);
  fits("the leg", legBox, L.pieces.leg);
  fits("the body", [Math.min(m(armBox[2]), m(legBox[2]), L.cx - t.half_belly), legBox[1],
    Math.max(L.cx + t.half_belly, m(armBox[0])), Math.max(t.collar + 8, L.neck[3])], L.pieces.body);
}

// The body under the face: the neck, the romper, the left arm and the left leg (the right arm and leg are
// pieces of their own, laid over it).
export const checkupBody = (p) => onStage(L.pieces.body, () => g([torso(p), mirrored(leg(p)), mirrored(arm(p))]));
export const checkupArm = (p) => onStage(L.pieces.arm, () => arm(p));
export const checkupLeg = (p) => onStage(L.pieces.leg, () => leg(p));
// The head, whose picture box is the layout's head square.
export const checkupFace = (p) => (w, h) => fit(300, 300, w, h, P.head(p, "sad"), 0);

// ----- x-ray -----

// The x-ray sees through clothes: a limb's glow is its outline, the arm's cut at the top of the glass.
const GLOW = "#7cc7ff";
const GLASS_TOP = L.xray.window[3] - 12;
const armGlow = (fill) => {
  const { skin, hand, thumb } = armParts(GLASS_TOP);
  return g([path(skin, fill), circle(...hand, fill), circle(...thumb, fill)]);
};
const legGlow = (fill) => {
  const { skin, foot, shorts } = legParts();
  return g([path(skin, fill), path(shorts, fill), ellipse(...foot, fill)]);
};
// The body's outline as the x-ray screen shows it: a soft glow in the patient's pose, with the spine and ribs.
function silhouette() {
  const t = L.torso, c = L.cx;
  return g([
    rrect(c - t.half_belly, t.hem, 2 * t.half_belly, GLASS_TOP - t.hem, 80, GLOW), armGlow(GLOW), mirrored(armGlow(GLOW)), legGlow(GLOW), mirrored(legGlow(GLOW)),
    rrect(c - 9, -20, 18, GLASS_TOP - 10, 9, "#d8efff", { opacity: 0.55 }),
    ...[210, 170, 130, 90].map((y) => stroke(`M${c - 96} ${y - 16} Q${c} ${y + 16} ${c + 96} ${y - 16}`, "#d8efff", 10, { opacity: 0.45 })),
    ellipse(c, -12, 96, 30, "#d8efff", { opacity: 0.4 }),
  ], { opacity: 0.3 });
}

const BONE = "#f4f7ff";
const bone = (x0, y0, x1, y1, wd) => {
  const len = Math.hypot(x1 - x0, y1 - y0), ang = (Math.atan2(y1 - y0, x1 - x0) * 180) / Math.PI;
  return g([rrect(0, -wd / 2, len, wd, wd / 2, BONE), circle(0, -wd * 0.3, wd * 0.55, BONE), circle(0, wd * 0.3, wd * 0.55, BONE),
    circle(len, -wd * 0.3, wd * 0.55, BONE), circle(len, wd * 0.3, wd * 0.55, BONE)],
  { transform: `translate(${x0} ${y0}) rotate(${ang})` });
};
const crack = (x, y) => stroke(`M${x - 22} ${y + 8} l14 -10 l8 12 l16 -12`, "#ff5a5a", 8);

// The film of the leg or of the hand: the limb glowing in its place on the screen, its bones, and the
// cracked one under the sore. Drawn over the screen's dark glass, so it has no edge of its own.
function film(kind) {
  const glow = radial([["#bfe9ff", 0, 0.9], ["#7cc7ff", 1, 0.45]], { r: 0.6 });
  if (kind === "leg") {
    const l = L.leg, mid = (l.x0 + l.x1) / 2, [fx, fy] = l.foot, [sx, sy] = L.sores.leg;
    return g([defs(glow), legGlow(glow.url),
      bone(mid - 4, l.top + 6, mid - 2, l.shorts_end + 4, 30), circle(mid, l.shorts_end - 14, 20, BONE, { opacity: 0.85 }),
      bone(mid - 12, l.shorts_end - 36, mid - 16, l.ankle + 6, 26), bone(mid + 26, l.shorts_end - 42, mid + 22, l.ankle + 14, 14),
      bone(fx - 30, fy + 8, fx + 30, fy + 14, 12), bone(fx - 26, fy - 10, fx + 36, fy - 8, 12),
      crack(sx - 12, sy)]);
  }
  const a = L.arm, [hx, hy] = a.hand, [sx, sy] = L.sores.hand;
  return g([defs(glow), armGlow(glow.url),
    bone(a.x, GLASS_TOP - 20, a.x, a.sleeve_end + 10, 30), circle(a.x, a.sleeve_end - 4, 20, BONE, { opacity: 0.85 }),
    bone(a.x - 16, a.sleeve_end - 20, a.x - 12, hy + 34, 18), bone(a.x + 16, a.sleeve_end - 20, a.x + 12, hy + 34, 14),
    ...[-24, -8, 8, 24].map((dx) => bone(hx + dx, hy + 26, hx + dx * 1.2, hy - 36, 10)),
    bone(hx - 30, hy + 22, hx - 52, hy + 10, 10),
    crack(sx - 12, sy)]);
}
// A film's picture box: the film's size round its place on the screen (the middle of the limb's outline on
// the glass, in stage units).
const filmBox = (kind) => around(L.xray.films[kind === "leg" ? "leg" : "hand"], L.xray.film[0], L.xray.film[1]);
export const xrayFilm = (kind) => onStage(filmBox(kind), () => film(kind));

// The x-ray screen on its stand: a frame round dark glass that shows the body's outline, a row of lights
// along the top, and a strip under the glass where its start and done buttons sit.
export const xrayMachine = () => {
  const [mx, my, mw, mh] = L.xray.machine, box = around([mx, my], mw, mh), [wx0, wy0, wx1, wy1] = L.xray.window;
  return onStage(box, () => g([
    rrect(box[0] + 6, box[1] + 4, mw - 12, mh - 10, 60, "#5f8db3"),
    rrect(box[0] + 14, box[1] + 12, mw - 28, mh - 24, 52, "#a9cbe6"),
    rrect(box[0] + 14, box[3] - 60, mw - 28, 44, 22, "#c4ddf0"),
    rrect(wx0 - 8, wy0 - 8, wx1 - wx0 + 16, wy1 - wy0 + 16, 30, "#5b7f9e"),
    rrect(wx0, wy0, wx1 - wx0, wy1 - wy0, 24, "#0d2547"),
    ...Array.from({ length: 9 }, (_, i) => rect(wx0, wy0 + ((i + 1) * (wy1 - wy0)) / 10, wx1 - wx0, 2, "#ffffff", { opacity: 0.06 })),
    silhouette(),
    ...[["#3cc46b", 0], ["#ffc83d", 40], ["#ff5a5a", 80]].map(([c, dx]) => circle(box[0] + 70 + dx, box[1] + 110, 14, c)),
  ]));
};

// ----- tools as they lie on the patient -----

// The cuff in hand: the band (its middle is the tool's place) with a tube to a small monitor on its right,
// whose screen carries the reading.
const CUFF = L.tools.cuff;
export function cuff(on) {
  const [bw, bh] = CUFF.band, [sx, sy] = CUFF.screen, [sw, sh] = CUFF.screen_size;
  const k = on ? 1.08 : 1, band = on ? "#5b97f0" : "#3f7fe0";
  return onStage(CUFF.box, () => g([
    stroke(`M${bw * 0.4} ${-bh * 0.3} C${bw * 0.6} ${-bh * 0.9} ${sx - 70} ${sy + 10} ${sx - sw / 2 - 6} ${sy}`, "#2c3e50", 9),
    rrect((-bw / 2) * k, (-bh / 2) * k, bw * k, bh * k, 30, band),
    rrect((-bw / 2) * k, (bh / 2) * k - 26, bw * k, 22, 11, "#8ab8ff", { opacity: 0.7 }),
    ...[-0.25, 0, 0.25].map((t) => rect(bw * t - 3, -bh * 0.28, 6, bh * 0.46, "#2e5fb0")),
    rrect(sx - sw / 2 - 10, sy - sh / 2 - 10, sw + 20, sh + 20, 18, "#dfe7ee"),
    rrect(sx - sw / 2 - 10, sy - sh / 2 - 10, sw + 20, sh + 20, 18, "none", { stroke: "#9fb3c4", strokeWidth: 4 }),
    rrect(sx - sw / 2, sy - sh / 2, sw, sh, 10, on ? "#c8f7d2" : "#a9b8c4"),
    circle(sx + sw / 2 - 4, sy + sh / 2 + 2, 5, on ? "#3cc46b" : "#7c8d9c"),
  ]));
}

// The thermometer out of the tray, lying on its side with the bulb on the left (the tool's place).
export const thermometerCard = (w, h) => {
  const [dw, dh] = L.tools.thermometer.size, [bx, by] = L.tools.thermometer.bulb;
  return g([
    rrect(bx, by - 16, dw - bx - 6, 32, 16, "#ffffff"), rrect(bx, by - 16, dw - bx - 6, 32, 16, "none", { stroke: "#b8c6d4", strokeWidth: 3 }),
    rrect(bx, by - 5, 120, 10, 5, "#ff4d4d"),
    ...[90, 120, 150, 180, 210].map((x) => rect(x, by + 7, 3, 8, "#8e9aa6")),
    circle(bx, by, 26, "#ff4d4d"), circle(bx - 8, by - 8, 7, "#ff9a9a"),
  ], { transform: `scale(${w / dw} ${h / dh})` });
};

// The injection's parts in its own units (y up; the plunger rests at 0 and is pushed up 12): the plunger
// carries the medicine above its seal, the glass barrel lies over it, and the needle's hub covers the
// medicine that the pushed plunger lifts above the barrel.
const SYRINGE = L.tools.syringe;
export const plunger = onStage(SYRINGE.plunger, () => g([
  rrect(-6, 6, 12, 20, 2, "#ffd23f", { opacity: 0.95 }), rrect(-6, 6, 4, 20, 2, "#ffe888"),
  rrect(-6.5, 4, 13, 3.5, 1.5, "#4a5866"), rrect(-2, -0.5, 4, 5, 1, "#c9d3dc"),
  rrect(-8, -3, 16, 3.5, 1.75, "#4a7aa8"), rrect(-8, -1, 16, 1.2, 0.6, "#6f9cc8"),
]));
export const barrel = onStage(SYRINGE.barrel, () => g([
  rrect(-7, 6, 14, 21, 2.5, "#e8f6ff", { opacity: 0.35 }),
  rrect(-7, 6, 14, 21, 2.5, "none", { stroke: "#6f9cc8", strokeWidth: 1.2 }),
  rrect(-5.5, 8, 2, 17, 1, "#ffffff", { opacity: 0.6 }),
  ...[10, 14, 18, 22].map((y) => rect(2.5, y, 3.5, 0.7, "#4a7aa8")),
  rrect(-11, 4, 22, 2.5, 1.25, "#8fb8d8"),
]));
export const needle = onStage(SYRINGE.needle, () => g([
  path("M-5 26 L5 26 L4 36 L1.5 38 L-1.5 38 L-4 36Z", "#9aa7b4"), rect(-5, 26, 10, 2, "#c9d3dc"),
  path("M-0.8 38 L0.8 38 L0.8 46 L0 48 L-0.8 46Z", "#8e9aa6"),
]));

// The lamp held over a spot: its shade above, the spot it lights in the middle of its picture (the
// tool's place); lit, a beam and a warm pool on the skin.
export function lamp(on) {
  return (w, h) => g([
    on ? path("M52 70 L148 70 L178 118 L22 118Z", "#fff6a8", { opacity: 0.45 }) : "",
    on ? ellipse(100, 112, 72, 26, "#fff29a", { opacity: 0.55 }) : "",
    on ? ellipse(100, 110, 40, 13, "#ffffff", { opacity: 0.6 }) : "",
    rrect(90, 4, 20, 22, 8, "#5b6b7a"),
    path("M38 70 C38 14 162 14 162 70Z", "#ff7a59"),
    path("M58 40 C76 24 112 22 136 32", "none", { stroke: "#ffab91", strokeWidth: 8, strokeLinecap: "round" }),
    ellipse(100, 70, 64, 12, on ? "#fff6a8" : "#d7dde3"), on ? ellipse(100, 70, 40, 6, "#ffffff") : "",
  ], { transform: `scale(${w / 200} ${h / 200})` });
}

// The shelf the lamp rests on beside the patient's head: a board on a bracket, the lamp's rim on its top.
export const lampShelf = (w, h) => g([
  ...[0.12, 0.78].map((x) => path(`M${w * x} ${h * 0.3} L${w * (x + 0.1)} ${h * 0.3} L${w * (x + 0.1)} ${h * 0.95}Z`, "#9c6a44")),
  rrect(0, 0, w, h * 0.32, h * 0.12, "#b07a4f"), rrect(0, 0, w, h * 0.12, h * 0.06, "#d8a878"),
]);

// The hint hand, its index finger pointing down and to the left; the fingertip is at the layout's
// hand_tip of the picture (fractions from its lower left), which the scene makes the hand's place.
export const pointingHand = (w, h) => {
  const s = Math.min(w, h) / 100, HAND_TIP = L.tools.hand_tip;
  // the drawing's fingertip is at (47, 6) of its 100 x 100 box; turn it to point down-left
  return g(g(fitless(), { transform: `translate(${HAND_TIP[0] * w} ${(1 - HAND_TIP[1]) * h}) scale(${s * 0.92}) rotate(-132) translate(-47 -6)` }));
};
function fitless() {
  return g([
    path("M40 8 C46 4 54 8 54 16 L54 50 C60 44 70 46 72 54 C78 48 88 52 88 60 L88 76 C88 92 76 98 62 98 L50 98 C36 98 26 88 22 76 L14 58 C10 50 20 44 28 52 L40 64 L40 16 C40 12 40 10 40 8Z", "#ffffff", { stroke: "#2c3e50", strokeWidth: 5, strokeLinejoin: "round" }),
    path("M54 50 L54 64 M72 54 L72 66", "none", { stroke: "#2c3e50", strokeWidth: 4, strokeLinecap: "round" }),
  ]);
}

// ----- the weight screen -----

// In canvas units (y up): the scale's base on the floor with its plate on top, a column at its right end
// carrying the dial (its needle is an object of its own, turning about the dial's middle) and, under the
// dial, the display where the weight is written.
const SCALE = L.weight;
export const scaleMachine = onStage(SCALE.box, () => {
  const [bx, by, bw, bh] = SCALE.base, [cx, cy, cw, ch] = SCALE.column, [dx, dy] = SCALE.dial, r = SCALE.dial_r;
  const [ex, ey] = SCALE.display, [ew, eh] = SCALE.display_size;
  const ticks = Array.from({ length: 7 }, (_, i) => {
    const a = ((SCALE.zero - (i * 2 * SCALE.zero) / 6) * Math.PI) / 180, dirx = -Math.sin(a), diry = Math.cos(a);
    return stroke(`M${dx + dirx * (r - 30)} ${dy + diry * (r - 30)} L${dx + dirx * (r - 16)} ${dy + diry * (r - 16)}`, "#2f7fb8", 6);
  });
  return g([
    rrect(bx + 20, by - 12, 60, 20, 8, "#2f7fb8"), rrect(bx + bw - 80, by - 12, 60, 20, 8, "#2f7fb8"),
    rrect(bx, by, bw, bh, 24, "#4fb3f2"), rrect(bx, by + bh * 0.5, bw, bh * 0.5, 24, "#62bdf4"), rrect(bx, by + bh - 18, bw, 18, 9, "#a5dcfb"),
    rrect(bx + 40, by + 22, bw - 160, 12, 6, "#ffffff", { opacity: 0.35 }),
    rrect(cx, cy, cw, ch, 14, "#2f7fb8"), rrect(cx + 6, cy + 10, 10, ch - 20, 5, "#5aa7dc"),
    rrect(ex - ew / 2 - 12, ey - eh / 2 - 10, ew + 24, eh + 20, 16, "#ffffff"),
    rrect(ex - ew / 2 - 12, ey - eh / 2 - 10, ew + 24, eh + 20, 16, "none", { stroke: "#2f7fb8", strokeWidth: 5 }),
    rrect(ex - ew / 2, ey - eh / 2, ew, eh, 10, "#c8f7d2"),
    circle(dx, dy, r, "#2f7fb8"), circle(dx, dy, r - 10, "#ffffff"),
    path(`M${dx - (r - 40) * Math.sin((SCALE.zero * Math.PI) / 180)} ${dy + (r - 40) * Math.cos((SCALE.zero * Math.PI) / 180)}
      A${r - 40} ${r - 40} 0 1 0 ${dx + (r - 40) * Math.sin((SCALE.zero * Math.PI) / 180)} ${dy + (r - 40) * Math.cos((SCALE.zero * Math.PI) / 180)}`,
    "none", { stroke: "#bfe3fb", strokeWidth: 10 }),
    ...ticks,
  ]);
});
export const scalePlate = (w, h) => g([
  rrect(0, h * 0.1, w, h * 0.9, h * 0.45, "#ffb84d"), rrect(0, 0, w, h * 0.78, h * 0.39, "#ffd23f"),
  ...Array.from({ length: 9 }, (_, i) => rrect(w * (0.08 + i * 0.1), h * 0.22, w * 0.05, h * 0.3, h * 0.15, "#ffe888")),
]);
// The dial's needle, pointing up from its turning point (the layout's needle_pivot, from its lower left).
export const scaleNeedle = (w, h) => g([
  path(`M${w * 0.5} 0 L${w * 0.82} ${h * 0.84} L${w * 0.18} ${h * 0.84}Z`, "#ff5a5a"),
  circle(w * 0.5, h * 0.84, w * 0.5, "#2c3e50"), circle(w * 0.42, h * 0.8, w * 0.14, "#51677d"),
]);

// The weight screen's patient, frame by frame: breathing, a wave of the left hand (the one away from the
// dial) and a blink. The picture is wide enough for the whole wave: the layout's wave_box is the whole
// patient's 420 x 780 box (y down) widened to the left, its feet at `feet`.
const WAVE = [0, 0, 50, 115, 145, 120, 145, 70, 0, 0, 0];
{
  // the waving hand (a 40-unit circle 196 from the shoulder at (92, 320), turned 14 degrees out and up to
  // 14 + the highest wave) stays inside the picture all the way
  const [x0, y0, x1, y1] = SCALE.wave_box;
  for (let deg = 14; deg <= 14 + Math.max(...WAVE); deg++) {
    const a = (deg * Math.PI) / 180, hx = 92 - 196 * Math.sin(a), hy = 320 + 196 * Math.cos(a);
    fits("the waving hand", [hx - 40, hy - 40, hx + 40, hy + 40], [x0, y0, x1, y1]);
  }
}
export const weightFrame = (p, f) => (w, h) => {
  const [x0, y0, x1, y1] = SCALE.wave_box, breath = 1 + 0.018 * Math.sin(((f - 1) / 11) * 2 * Math.PI);
  const figure = P.whole(p, { mood: f === 10 ? "closed" : "normal", armUp: WAVE[f - 1], waveSide: -1 });
  return g(g(figure, { transform: `translate(0 ${SCALE.feet * (1 - breath)}) scale(1 ${breath})` }),
    { transform: `scale(${w / (x1 - x0)} ${h / (y1 - y0)}) translate(${-x0} ${-y0})` });
};
