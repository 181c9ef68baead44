// The doctor's tools, each in its own design box (the first two numbers of each entry), drawn upright as
// they lie in the tray.
import { circle, ellipse, g, path, poly, rect, rrect, shade, stroke, tr, linear, defs } from "./svg.mjs";

const STEEL = "#c9d3dc", STEEL_D = "#8e9aa6", STEEL_L = "#eef3f7";

export const cotton = [110, 110, () => g([
  rrect(50, 50, 10, 58, 5, "#f2e2c4"),
  ...[[40, 40, 26], [66, 36, 26], [55, 58, 28], [34, 62, 20], [76, 60, 20], [55, 26, 20]].map(([x, y, r]) => circle(x, y, r, "#c9d6e6")),
  ...[[40, 40, 24], [66, 36, 24], [55, 58, 26], [34, 62, 18], [76, 60, 18], [55, 26, 18]].map(([x, y, r]) => circle(x, y, r, "#ffffff")),
  circle(46, 30, 8, "#f4f7ff"), ellipse(58, 76, 26, 8, "#e3e9f2"),
])];

// A scalpel, the blade's tip at the top.
export const knife = [60, 354, () => g([
  path("M30 0 C46 24 50 70 44 110 L16 110 C16 60 20 24 30 0Z", STEEL),
  path("M30 0 C24 30 22 70 24 110 L16 110 C16 60 20 24 30 0Z", STEEL_L),
  rrect(22, 104, 16, 20, 4, STEEL_D),
  rrect(12, 120, 36, 234, 14, "#4aa3e0"), rrect(12, 120, 12, 234, 6, "#7cc3f2"),
  ...[160, 190, 220].map((y) => rrect(18, y, 24, 6, 3, "#2f7fb8")),
])];

// One half of the scissors: a broad blade pointing up, the pivot screw and a big finger ring, mirrored for
// the other half.
function scissorHalf(mirror) {
  const ring = "#ff8a3d";
  const half = g([
    path("M58 0 C76 30 78 90 66 138 L40 138 C40 90 44 40 58 0Z", STEEL),
    path("M58 0 C50 40 48 90 52 138 L40 138 C40 90 44 40 58 0Z", STEEL_L),
    path("M44 136 C36 160 30 170 28 180 L46 186 C50 174 58 160 64 140Z", ring),
    circle(34, 204, 30, ring), circle(34, 204, 16, "#fff3ea"),
    circle(54, 140, 9, STEEL_D), circle(54, 140, 4, STEEL_L),
  ]);
  return mirror ? g(half, { transform: "translate(100 0) scale(-1 1)" }) : half;
}
export const scissorLeft = [100, 240, () => scissorHalf(false)];
export const scissorRight = [100, 240, () => scissorHalf(true)];

export const needle = [50, 180, () => g([
  stroke("M25 10 C25 60 25 100 25 150", STEEL_D, 7),
  stroke("M25 10 C25 60 25 100 25 150", STEEL_L, 3),
  path("M21 150 L29 150 L25 178Z", STEEL_D),
  ellipse(25, 18, 6, 10, "none", { stroke: STEEL_D, strokeWidth: 4 }),
  stroke("M25 10 C5 0 4 40 14 60 C24 80 40 90 36 120", "#5a7cff", 4),
])];

// Forceps: two arms with finger rings, the jaws at the top.
export const clamp = [90, 160, () => g([
  path("M40 0 L50 0 L52 90 L44 96Z", STEEL), path("M50 0 L60 4 L50 96 L44 90Z", STEEL_D),
  rrect(36, 0, 18, 26, 6, STEEL_D),
  path("M44 90 C30 110 24 120 24 128 L34 130 C36 118 44 108 50 98Z", STEEL),
  path("M48 90 C62 110 66 120 66 128 L56 130 C54 118 46 108 44 98Z", STEEL),
  circle(26, 138, 18, "#3cc46b"), circle(26, 138, 9, "#f2fff6"),
  circle(64, 138, 18, "#3cc46b"), circle(64, 138, 9, "#f2fff6"),
])];

function bottle(open) {
  const glass = linear([["#9a5cff"], ["#6a2fe0"]], { x2: 1, y2: 0 });
  return g([defs(glass),
    rrect(8, 60, 54, 100, 14, glass.url), rrect(14, 66, 10, 84, 5, "#ffffff", { opacity: 0.35 }),
    rrect(8, 96, 54, 34, 4, "#ffffff"), path("M35 102 l0 22 M24 113 l22 0", "none", { stroke: "#ff4d6d", strokeWidth: 7 }),
    rrect(20, 44, 30, 20, 4, "#5a24b8"),
    open ? g([ellipse(35, 44, 15, 5, "#3d1680")]) : g([rrect(18, 0, 34, 48, 10, "#ff7a59"), rrect(16, 36, 38, 14, 4, "#d85a3c")]),
  ]);
}
export const dropperBottle = [70, 160, () => bottle(false)];
export const dropperOpen = [70, 160, () => bottle(true)];
export const dropper = [60, 200, () => g([
  rrect(14, 0, 32, 64, 16, "#ff7a59"), rrect(10, 56, 40, 14, 5, "#d85a3c"),
  path("M20 70 L40 70 L38 170 L32 196 L28 196 L22 170Z", "#e6f4ff", { opacity: 0.9 }),
  path("M22 120 L38 120 L38 170 L32 196 L28 196 L22 170Z", "#8b5cff", { opacity: 0.8 }),
  rrect(23, 74, 5, 90, 2.5, "#ffffff"),
])];

// Thermometer (stick with the red bulb at the bottom) and its rising red bar.
export const thermometer = [60, 220, () => g([
  rrect(14, 0, 32, 180, 16, "#ffffff"), rrect(14, 0, 32, 180, 16, "none", { stroke: "#b8c6d4", strokeWidth: 3 }),
  circle(30, 190, 26, "#ff4d4d"), circle(22, 182, 7, "#ff9a9a"),
  rrect(25, 30, 10, 160, 5, "#ff4d4d"),
  ...[40, 70, 100, 130].map((y) => rect(36, y, 8, 3, "#8e9aa6")),
])];
export const thermometerBar = [20, 200, () => rrect(2, 0, 16, 200, 8, "#ff4d4d")];

// Blood-pressure cuff: the band, its tube and the squeeze bulb.
export const bpCuff = [200, 160, () => g([
  rrect(10, 20, 130, 70, 20, "#3f7fe0"), rrect(10, 20, 130, 22, 11, "#6aa3ff"),
  ...[36, 64, 92, 120].map((x) => rect(x, 48, 4, 34, "#2e5fb0")),
  stroke("M100 88 C110 130 150 120 160 108", "#2c3e50", 8),
  ellipse(172, 120, 24, 32, "#2c3e50"), ellipse(166, 110, 8, 10, "#51677d"),
])];
export const bpMeter = [160, 160, () => g([
  circle(80, 80, 76, "#dfe7ee"), circle(80, 80, 64, "#ffffff"),
  ...Array.from({ length: 9 }, (_, i) => { const a = Math.PI * (0.8 + i * 0.175); return stroke(`M${80 + Math.cos(a) * 52} ${80 + Math.sin(a) * 52}L${80 + Math.cos(a) * 60} ${80 + Math.sin(a) * 60}`, "#5b6b7a", 4); }),
  path("M40 92 A44 44 0 0 1 60 44", "none", { stroke: "#3cc46b", strokeWidth: 8 }),
  path("M60 44 A44 44 0 0 1 116 52", "none", { stroke: "#ffc83d", strokeWidth: 8 }),
  path("M116 52 A44 44 0 0 1 122 96", "none", { stroke: "#ff5a5a", strokeWidth: 8 }),
  stroke("M80 80 L108 54", "#2c3e50", 6), circle(80, 80, 9, "#2c3e50"),
])];

// The x-ray scanner: a handle and a glowing plate.
export const xrayTool = [160, 200, () => g([
  rrect(60, 110, 40, 90, 16, "#5b6b7a"), rrect(66, 116, 10, 76, 5, "#7c8d9c"),
  rrect(6, 6, 148, 112, 22, "#3a4756"), rrect(18, 18, 124, 88, 14, "#7fe3ff"),
  rrect(26, 24, 40, 12, 6, "#ffffff", { opacity: 0.6 }), circle(130, 112, 0.1, "none"),
])];

// Injection: the barrel with its needle up, and the plunger that is pushed up by a drag.
export const injection = [80, 260, () => g([
  rect(38, 0, 4, 50, STEEL_D), rrect(30, 44, 20, 14, 4, STEEL),
  rrect(16, 56, 48, 150, 10, "#e8f6ff"), rrect(16, 56, 48, 150, 10, "none", { stroke: "#8fb8d8", strokeWidth: 3 }),
  rrect(20, 110, 40, 92, 6, "#ffd23f", { opacity: 0.9 }),
  ...[80, 105, 130, 155, 180].map((y) => rect(48, y, 12, 3, "#4a7aa8")),
  rrect(4, 200, 72, 14, 7, "#8fb8d8"),
])];
export const plunger = [80, 200, () => g([
  rrect(24, 0, 32, 14, 4, "#5b6b7a"), rrect(34, 10, 12, 160, 4, "#c9d3dc"),
  rrect(8, 168, 64, 22, 10, "#4a7aa8"), rrect(8, 168, 64, 8, 4, "#6f9cc8"),
])];

// The examination lamp, off and shining.
export function lamp(on) {
  return g([
    rrect(86, 150, 28, 120, 8, "#7c8d9c"), rrect(46, 262, 108, 30, 14, "#5b6b7a"),
    path("M20 150 C20 60 180 60 180 150 Z", "#ff7a59"), path("M40 96 C70 70 120 70 150 90", "none", { stroke: "#ffab91", strokeWidth: 8, strokeLinecap: "round" }),
    ellipse(100, 150, 80, 18, on ? "#fff6a8" : "#d7dde3"),
    on ? path("M30 158 L170 158 L200 240 L0 240 Z", "#fff6a8", { opacity: 0.45 }) : "",
    on ? ellipse(100, 150, 50, 9, "#ffffff") : "",
  ]);
}
export const lampOff = [200, 300, () => lamp(false)];
export const lampOn = [200, 300, () => lamp(true)];
// The same lamp squat, for a square place: a big shade on a short stand.
function squatLamp(on) {
  return g([
    on ? path("M28 118 L172 118 L200 196 L0 196 Z", "#fff6a8", { opacity: 0.5 }) : "",
    rrect(88, 118, 24, 56, 8, "#7c8d9c"), rrect(52, 168, 96, 26, 13, "#5b6b7a"),
    path("M14 118 C14 20 186 20 186 118 Z", "#ff7a59"), path("M40 66 C70 40 122 40 152 58", "none", { stroke: "#ffab91", strokeWidth: 9, strokeLinecap: "round" }),
    ellipse(100, 118, 86, 18, on ? "#fff6a8" : "#d7dde3"), on ? ellipse(100, 118, 54, 9, "#ffffff") : "",
  ]);
}
export const squatLampOff = [200, 200, () => squatLamp(false)];
export const squatLampOn = [200, 200, () => squatLamp(true)];

// Bandage roll, and the clip that holds a bandage (upright, teeth at both ends).
export const bandage = [160, 120, () => g([
  rrect(70, 66, 84, 34, 6, "#f5f1e4"), rrect(70, 66, 84, 8, 4, "#dcd6c4"),
  circle(64, 62, 56, "#fbf8ee"), circle(64, 62, 56, "none", { stroke: "#e4dcc6", strokeWidth: 4 }),
  circle(64, 62, 34, "#efe8d4"), circle(64, 62, 18, "#d3c9ae"), circle(64, 62, 9, "#bfb290"),
])];


// Weight machine: its base with a dial, and the top plate that sinks when the patient stands on it.
export const weightMachine = [600, 300, () => g([
  rrect(20, 60, 560, 220, 60, "#4fb3f2"), rrect(20, 60, 560, 60, 30, "#7cc8f7"),
  rrect(40, 250, 80, 40, 16, "#2f7fb8"), rrect(480, 250, 80, 40, 16, "#2f7fb8"),
  rrect(200, 130, 200, 110, 24, "#ffffff"), rrect(212, 142, 176, 86, 16, "#e6f6ff"),
  path("M226 212 A74 74 0 0 1 374 212", "none", { stroke: "#2f7fb8", strokeWidth: 6 }),
  stroke("M300 220 L332 172", "#ff5a5a", 8), circle(300, 220, 10, "#2c3e50"),
])];
export const weightTop = [600, 80, () => g([rrect(0, 10, 600, 60, 30, "#ffd23f"), rrect(20, 16, 560, 18, 9, "#ffe888")])];
export const bandageClip = [50, 100, () => g([
  rrect(12, 14, 26, 72, 8, STEEL), rrect(12, 14, 9, 72, 4, STEEL_L),
  ...[0, 1].map((end) => g([8, 18, 28, 38].map((x) => poly(end ? [[x, 86], [x + 8, 86], [x + 4, 98]] : [[x, 14], [x + 8, 14], [x + 4, 2]], STEEL_D)))),
  rrect(16, 42, 18, 16, 4, "#ff8fb8"),
])];

// Check-up pieces: the patient's tray tiles, the thermometer's reading board, the cuff on and off, the
// injection's parts, and the x-ray machine with its arm, head and scanning line.
export function thermometerBoard(w, h) {
  const cx = w / 2, top = h * (80 / 900), bottom = h * (780 / 900), tw = w * 0.3;
  return g([
    rrect(w * 0.04, h * 0.01, w * 0.92, h * 0.98, w * 0.2, "#3f9ff2"),
    rrect(w * 0.08, h * 0.02, w * 0.84, h * 0.96, w * 0.17, "#ffffff"),
    rrect(cx - tw / 2, top - tw / 2, tw, bottom - top + tw / 2, tw / 2, "#eaf2f8"),
    circle(cx, h * (820 / 900), w * 0.2, "#eaf2f8"), circle(cx, h * (820 / 900), w * 0.15, "#ff4d4d"),
    ...Array.from({ length: 9 }, (_, i) => rrect(cx + tw / 2 + w * 0.04, top + (i * (bottom - top)) / 9, w * (i % 2 ? 0.08 : 0.14), h * 0.008, 2, "#8e9aa6")),
    rrect(cx - tw / 2 - w * 0.2, top, w * 0.1, (bottom - top) * 0.3, w * 0.05, "#ff8a8a", { opacity: 0.6 }),
    rrect(cx - tw / 2 - w * 0.2, top + (bottom - top) * 0.3, w * 0.1, (bottom - top) * 0.7, w * 0.05, "#7be495", { opacity: 0.6 }),
  ]);
}
// The cuff: a band round the arm with its squeeze bulb; inflated it is fatter and its screen shows the
// reading (the reading's text stands at (80, 80) of the 320 x 240 picture).
export function cuff(on) {
  return (w, h) => {
    const k = w / 320;
    return g([
      rrect(150 * k, (on ? 56 : 70) * k, 160 * k, (on ? 128 : 100) * k, (on ? 56 : 40) * k, on ? "#5b97f0" : "#3f7fe0"),
      rrect(150 * k, (on ? 56 : 70) * k, 160 * k, 30 * k, 15 * k, "#8ab8ff", { opacity: 0.7 }),
      ...[190, 230, 270].map((x) => rect(x * k, (on ? 100 : 104) * k, 5 * k, 50 * k, "#2e5fb0")),
      stroke(`M${230 * k} ${(on ? 184 : 170) * k} C${230 * k} ${220 * k} ${130 * k} ${230 * k} ${110 * k} ${200 * k}`, "#2c3e50", 9 * k),
      ellipse(96 * k, 196 * k, 26 * k, 32 * k, "#2c3e50"), ellipse(90 * k, 186 * k, 8 * k, 10 * k, "#51677d"),
      rrect(14 * k, 36 * k, 136 * k, 96 * k, 18 * k, "#dfe7ee"),
      rrect(24 * k, 46 * k, 116 * k, 72 * k, 10 * k, on ? "#c8f7d2" : "#a9b8c4"),
    ]);
  };
}
export const injectionBarrel = (w, h) => g([
  rrect(w * 0.06, h * 0.02, w * 0.88, h * 0.96, w * 0.2, "#e8f6ff"),
  rrect(w * 0.14, h * 0.3, w * 0.72, h * 0.64, w * 0.12, "#ffd23f", { opacity: 0.9 }),
  rrect(w * 0.06, h * 0.02, w * 0.88, h * 0.96, w * 0.2, "none", { stroke: "#6f9cc8", strokeWidth: w * 0.08 }),
  ...[0.2, 0.4, 0.6, 0.8].map((t) => rect(w * 0.55, h * t, w * 0.3, h * 0.025, "#4a7aa8"))]);
export const injectionNeedle = (w, h) => g([path(`M${w * 0.2} ${h} L${w * 0.2} ${h * 0.12} L${w / 2} 0 L${w * 0.8} ${h * 0.12} L${w * 0.8} ${h}Z`, STEEL_D)]);
export const plungerGrip = [100, 100, () => g([rrect(40, 0, 20, 60, 6, "#c9d3dc"), rrect(6, 56, 88, 30, 15, "#4a7aa8"), rrect(6, 56, 88, 10, 5, "#6f9cc8")])];
export function xrayMachine(w, h) {
  const k = w / 900;
  return g([
    rrect(30 * k, 20 * k, 840 * k, 1060 * k, 70 * k, "#7fa8c9"),
    rrect(50 * k, 30 * k, 800 * k, 1030 * k, 60 * k, "#a9cbe6"),
    rrect(200 * k, 140 * k, 580 * k, 770 * k, 30 * k, "#0d2547"),
    rrect(200 * k, 140 * k, 580 * k, 770 * k, 30 * k, "none", { stroke: "#5b7f9e", strokeWidth: 14 * k }),
    rrect(340 * k, 50 * k, 220 * k, 60 * k, 30 * k, "#ffffff"), circle(400 * k, 80 * k, 16 * k, "#3cc46b"), circle(450 * k, 80 * k, 16 * k, "#ffc83d"), circle(500 * k, 80 * k, 16 * k, "#ff5a5a"),
  ]);
}
export const xrayArm = (w, h) => g([rrect(0, h * 0.2, w, h * 0.6, h * 0.3, "#7c8d9c"), rrect(0, h * 0.2, w, h * 0.2, h * 0.1, "#a3b2bf"), circle(h * 0.5, h * 0.5, h * 0.35, "#5b6b7a")]);
export const xrayHead = [100, 100, () => g([circle(50, 50, 46, "#5b6b7a"), circle(50, 50, 34, "#3a4756"), circle(50, 50, 22, "#7fe3ff"), circle(43, 43, 7, "#ffffff", { opacity: 0.8 })])];
export const laser = (w, h) => g([rrect(0, 0, w, h, h / 2, "#ff3b3b", { opacity: 0.35 }), rrect(0, h * 0.3, w, h * 0.4, h * 0.2, "#ff2020"), rect(0, h * 0.45, w, h * 0.1, "#ffd0d0")]);
