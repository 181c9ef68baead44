// The three baby patients, drawn from parts: a head with four faces, a body, and close-ups of the leg and
// the hand with their wounds, covers and x-ray views. Coordinates are in each part's own design box.
import { circle, ellipse, g, path, rect, rrect, shade, stroke, tr, linear, radial, defs } from "./svg.mjs";

export const PATIENTS = {
  1: { skin: "#ffd7c2", hair: "#8a5a2e", clothes: "#4fb3f2", trim: "#ffe066", hairStyle: "tuft" },
  2: { skin: "#e3a878", hair: "#2e2420", clothes: "#ff7fae", trim: "#ffffff", hairStyle: "puffs" },
  3: { skin: "#9a603d", hair: "#1f1a17", clothes: "#7fcf4f", trim: "#ff9f40", hairStyle: "curls" },
};
// The close-ups of the treatment screens are shared by all patients: a skin between theirs.
export const SHARED_SKIN = "#eab48c";

const EYE = "#3a2a2a";

function hair(p) {
  const c = p.hair, hi = shade(p.hair, 0.25);
  if (p.hairStyle === "tuft")
    return g([
      path("M46 142 C40 70 96 30 150 30 C206 30 262 70 254 142 C236 110 214 96 196 92 C204 104 204 112 200 118 C180 96 150 88 120 92 C126 100 126 108 120 114 C100 100 76 106 46 142Z", c),
      path("M150 34 C134 4 104 10 112 30 C120 20 136 22 150 34Z", c),
      path("M150 34 C160 2 196 6 190 28 C180 18 164 20 150 34Z", c),
      path("M90 70 C110 52 140 46 170 48", "none", { stroke: hi, strokeWidth: 8, strokeLinecap: "round" }),
    ]);
  if (p.hairStyle === "puffs")
    return g([
      circle(58, 70, 40, c), circle(242, 70, 40, c),
      circle(48, 60, 12, hi, { opacity: 0.5 }), circle(232, 60, 12, hi, { opacity: 0.5 }),
      path("M50 128 C56 64 104 34 150 34 C200 34 246 64 250 128 C220 92 186 80 150 80 C112 80 80 92 50 128Z", c),
      rrect(70, 92, 26, 14, 7, p.trim), rrect(204, 92, 26, 14, 7, p.trim),
    ]);
  return g([
    ...[70, 100, 130, 160, 190, 220].map((x, i) => circle(x + 6, 66 - (i % 2) * 10 - (i > 0 && i < 5 ? 14 : 0), 30, c)),
    path("M44 136 C46 90 90 56 150 56 C210 56 254 90 256 136 C226 104 190 92 150 92 C110 92 74 104 44 136Z", c),
    circle(110, 50, 8, hi, { opacity: 0.6 }), circle(168, 40, 8, hi, { opacity: 0.6 }),
  ]);
}

// The head in a 300 x 300 box. mood: normal | sad | smile | closed.
export function head(p, mood = "normal") {
  const skin = p.skin, ear = shade(skin, -0.08), cheek = "#ff8fa3";
  const parts = [
    ellipse(36, 168, 26, 30, ear), ellipse(264, 168, 26, 30, ear),
    ellipse(38, 168, 13, 16, shade(skin, -0.18)), ellipse(262, 168, 13, 16, shade(skin, -0.18)),
    ellipse(150, 160, 118, 116, skin),
    ellipse(112, 104, 40, 22, shade(skin, 0.35), { opacity: 0.45 }),
    hair(p),
    ellipse(84, 206, 24, 15, cheek, { opacity: 0.55 }), ellipse(216, 206, 24, 15, cheek, { opacity: 0.55 }),
  ];
  const eye = (x) => {
    if (mood === "closed") return stroke(`M${x - 20} 168 Q${x} 184 ${x + 20} 168`, EYE, 7);
    if (mood === "smile") return stroke(`M${x - 20} 176 Q${x} 150 ${x + 20} 176`, EYE, 8);
    return g([ellipse(x, 168, 17, 21, EYE), circle(x + 6, 160, 7, "#ffffff"), circle(x - 5, 176, 3, "#ffffff", { opacity: 0.8 })]);
  };
  parts.push(eye(106), eye(194));
  if (mood === "sad") {
    parts.push(stroke("M84 134 L124 124", shade(p.hair, 0.1), 7), stroke("M216 134 L176 124", shade(p.hair, 0.1), 7));
    parts.push(stroke("M124 236 Q150 216 176 236", "#9b3a3a", 8));
    parts.push(path("M82 196 C74 212 70 222 78 230 C86 236 96 228 92 214 Z", "#7fd0ff"));
  } else if (mood === "smile") {
    parts.push(path("M108 212 Q150 214 192 212 Q188 262 150 264 Q112 262 108 212Z", "#9b2a3a"));
    parts.push(path("M124 246 Q150 232 176 246 Q164 262 150 262 Q136 262 124 246Z", "#ff7f8f"));
    parts.push(path("M112 213 Q150 216 188 213 L186 222 Q150 226 114 222Z", "#ffffff"));
  } else {
    parts.push(stroke("M126 222 Q150 240 174 222", "#9b3a3a", 8));
  }
  parts.push(ellipse(150, 196, 9, 6, shade(skin, -0.15)));
  return g(parts);
}

// One leg of body() in its 420 x 760 box, the leg's middle at x (150 the patient's right, 270 its left),
// as a list of shapes.
export function bodyLeg(p, x) {
  const skin = p.skin, sk2 = shade(skin, -0.1);
  return [rrect(x - 34, 520, 68, 190, 34, skin), rrect(x - 34, 520, 20, 170, 10, sk2, { opacity: 0.35 }),
    ellipse(x + (x < 210 ? -10 : 10), 714, 50, 30, shade(skin, -0.04)),
    ellipse(x + (x < 210 ? -30 : 30), 704, 10, 10, shade(skin, 0.2), { opacity: 0.6 })];
}
// One arm of body(): side -1 the patient's right (the shoulder at (92, 300)), 1 its left (at (328, 300)),
// turned rot degrees from straight down; in its own frame the sleeve runs down from the shoulder to y 180
// and the hand (40 round) is at (0, 196).
export function bodyArm(p, side, rot) {
  return g([rrect(-30, -10, 60, 190, 30, shade(p.clothes, -0.15)), circle(0, 196, 40, p.skin),
    rrect(-30, -10, 60, 70, 30, p.clothes)], { transform: `translate(${side < 0 ? 92 : 328} 300) rotate(${rot})` });
}

// The body in a 420 x 760 box; its head (the face sprite, 300 x 300) goes on top at (60, -20). armOut
// turns both arms that many degrees further out from the body; armUp raises the patient's left arm (on the
// right as seen), or its right arm with waveSide -1.
export function body(p, { withHead = false, mood = "normal", armUp = 0, armOut = 0, waveSide = 1 } = {}) {
  const skin = p.skin, cl = p.clothes, dark = shade(cl, -0.15), sk2 = shade(skin, -0.1);
  const parts = [];
  for (const x of [150, 270]) parts.push(...bodyLeg(p, x));
  // arms (one may wave)
  parts.push(bodyArm(p, -1, 14 + armOut + (waveSide < 0 ? armUp : 0)), bodyArm(p, 1, -14 - armOut - (waveSide < 0 ? 0 : armUp)));
  // neck and onesie
  parts.push(rrect(170, 250, 80, 60, 30, sk2));
  parts.push(path("M110 300 C110 276 140 262 210 262 C280 262 310 276 310 300 L326 520 C326 590 290 612 210 612 C130 612 94 590 94 520 Z", cl));
  parts.push(path("M110 300 C110 276 140 262 210 262 C280 262 310 276 310 300 L312 330 C270 300 150 300 108 330 Z", shade(cl, 0.18)));
  parts.push(path("M168 268 Q210 300 252 268 L252 262 L168 262 Z", p.trim));
  parts.push(path("M100 540 C140 560 280 560 320 540 L326 520 C326 590 290 612 210 612 C130 612 94 590 94 520Z", dark));
  // tummy patch: a star
  parts.push(tr(210, 430, path(starPath(46, 20, 5), p.trim, { opacity: 0.95 })));
  parts.push(circle(210, 330, 8, p.trim), circle(210, 370, 8, p.trim));
  if (withHead) parts.push(tr(60, -20, head(p, mood)));
  return g(parts);
}

export function starPath(R, r, n = 5) {
  let d = "";
  for (let i = 0; i < 2 * n; i++) {
    const a = -Math.PI / 2 + (i * Math.PI) / n, rad = i % 2 ? r : R;
    d += `${i ? "L" : "M"}${(Math.cos(a) * rad).toFixed(1)} ${(Math.sin(a) * rad).toFixed(1)}`;
  }
  return d + "Z";
}

// A whole patient (head on body) in a 420 x 780 box, feet at the bottom.
export function whole(p, opts = {}) {
  return tr(0, 20, body(p, { ...opts, withHead: true }));
}

// ----- close-ups (leg in a 300 x 640 box, hand in a 300 x 640 box) -----
export function legShape(skin, clothes) {
  return g([
    path("M62 0 L238 0 L232 300 C230 360 222 420 214 470 L206 560 C240 566 280 584 286 612 C288 630 270 640 240 640 L110 640 C90 640 80 628 84 600 L92 470 C80 400 70 330 66 300 Z", skin),
    path("M66 0 L110 0 C100 120 98 300 114 470 L106 600 C100 620 96 630 110 640 C90 640 80 628 84 600 L92 470 C80 400 70 330 66 300Z", shade(skin, -0.1), { opacity: 0.5 }),
    ellipse(150, 300, 46, 30, shade(skin, -0.06)),
    rect(56, 0, 188, 30, clothes), rect(56, 24, 188, 10, shade(clothes, -0.15)),
  ]);
}
export function handShape(skin, clothes) {
  return g([
    rrect(78, 0, 144, 330, 60, skin),
    path("M78 300 C60 360 56 440 70 500 L246 500 C256 430 246 360 222 300Z", skin),
    ...[[86, 440, 34, 180], [128, 440, 34, 196], [170, 440, 34, 188], [210, 440, 30, 150]].map(([x, y, w, h]) =>
      rrect(x, y, w, h, w / 2, skin)),
    g(rrect(0, 0, 36, 130, 18, skin), { transform: "translate(40 330) rotate(-28)" }),
    rrect(78, 0, 34, 420, 17, shade(skin, -0.1), { opacity: 0.45 }),
    ...[[103, 610], [145, 626], [187, 618], [225, 580]].map(([x, y]) => ellipse(x, y, 10, 8, shade(skin, 0.3))),
    rect(70, 0, 160, 60, clothes), rect(70, 48, 160, 14, shade(clothes, -0.15)),
  ]);
}

// The graze along the limb (the cut line at x 137 runs from y 40 to 590 in the leg box).
export function graze(kind) {
  const [x, y0, y1] = kind === "hand" ? [150, 210, 430] : [137, 50, 595];
  return g([
    path(`M${x - 48} ${y0 + 30} C${x - 60} ${(y0 + y1) / 2} ${x - 40} ${y1 - 20} ${x} ${y1} C${x + 50} ${y1 - 20} ${x + 56} ${(y0 + y1) / 2} ${x + 42} ${y0 + 20} C${x + 20} ${y0 - 10} ${x - 30} ${y0} ${x - 48} ${y0 + 30}Z`, "#f08a8a", { opacity: 0.85 }),
    path(`M${x - 30} ${y0 + 50} C${x - 36} ${(y0 + y1) / 2} ${x - 20} ${y1 - 50} ${x} ${y1 - 30} C${x + 30} ${y1 - 50} ${x + 34} ${(y0 + y1) / 2} ${x + 26} ${y0 + 40} C${x + 10} ${y0 + 20} ${x - 20} ${y0 + 26} ${x - 30} ${y0 + 50}Z`, "#e0505a"),
    ...[0.2, 0.35, 0.5, 0.65, 0.8].map((t, i) => stroke(`M${x - 16 + (i % 2) * 10} ${y0 + (y1 - y0) * t} l${18 - (i % 2) * 6} ${-10 + i * 3}`, "#b82e3e", 5)),
    circle(x - 50, y0 + 140, 9, "#e0505a"), circle(x + 50, y1 - 120, 7, "#e0505a"),
  ]);
}

// A roll of bandage around the limb.
export function bandaged(kind, skin, clothes) {
  const shape = kind === "hand" ? handShape(skin, clothes) : legShape(skin, clothes);
  const [y0, y1, xl, xr] = kind === "hand" ? [90, 480, 70, 236] : [90, 580, 60, 240];
  const wraps = [];
  for (let y = y0; y < y1; y += 56) {
    const l = kind === "leg" && y > 300 ? xl + 26 : xl, r = kind === "leg" && y > 300 ? xr - 22 : xr;
    wraps.push(path(`M${l} ${y} L${r} ${y - 14} L${r} ${y + 46} L${l} ${y + 60}Z`, "#fbfbf4"));
    wraps.push(path(`M${l} ${y + 48} L${r} ${y + 34} L${r} ${y + 46} L${l} ${y + 60}Z`, "#dcdcd0"));
  }
  return g([shape, ...wraps, rrect(176, y1 - 120, 40, 40, 6, "#d9d9cc"), circle(196, y1 - 100, 6, "#bdbdb0")]);
}

// X-ray view of a limb in a 500 x 900 box: the limb glows, its fixed bones show and a gap is left for the
// three loose bones the child sets with the clamp.
export function xrayLimb(kind) {
  const glow = radial([["#bfe9ff", 0, 0.75], ["#7cc7ff", 1, 0.35]], { r: 0.6 });
  const bone = "#f4f7ff";
  const b = (x, y, w, h, rot) => g([
    rrect(-w / 2, -h / 2, w, h, h / 2.5, bone),
    circle(-w / 2, -h / 2 + h * 0.2, h * 0.42, bone), circle(-w / 2, h / 2 - h * 0.2, h * 0.42, bone),
    circle(w / 2, -h / 2 + h * 0.2, h * 0.42, bone), circle(w / 2, h / 2 - h * 0.2, h * 0.42, bone),
  ], { transform: `translate(${x} ${y}) rotate(${rot})` });
  if (kind === "leg")
    return g([defs(glow),
      path("M70 0 L250 0 L238 360 C236 440 230 520 222 600 L214 780 C260 790 330 810 350 850 C356 880 330 900 290 900 L120 900 C96 900 84 880 90 850 L96 600 C84 500 76 400 74 360 Z", glow.url),
      b(160, 170, 300, 40, 90), b(150, 680, 170, 36, 90), b(190, 840, 150, 34, 8), circle(156, 352, 26, bone, { opacity: 0.8 })]);
  return g([defs(glow),
    rrect(120, 0, 170, 450, 70, glow.url),
    path("M120 420 C96 500 96 600 110 690 L330 690 C344 600 330 500 290 420Z", glow.url),
    ...[[132, 660, 40, 220], [182, 660, 40, 236], [232, 660, 40, 226], [282, 640, 36, 180]].map(([x, y, w, h]) => rrect(x - w / 2 + 4, y, w, h, w / 2, glow.url)),
    g([rrect(-22, 0, 44, 190, 22, glow.url), b(0, 100, 120, 20, 90)], { transform: "translate(132 460) rotate(32)" }),
    b(180, 220, 380, 30, 90), b(236, 230, 360, 26, 90),
    ...[[152, 760], [200, 770], [248, 765], [292, 730]].map(([x, y]) => b(x, y, 110, 20, 90))]);
}

export function boneShape(w = 150, h = 46, color = "#f6f1e2") {
  const r = h * 0.3, sh = shade(color, -0.12);
  return g([
    rrect(r * 1.2, h * 0.3, w - r * 2.4, h * 0.4, h * 0.2, color),
    circle(r * 1.1, r * 1.05, r, color), circle(r * 1.1, h - r * 1.05, r, color),
    circle(w - r * 1.1, r * 1.05, r, color), circle(w - r * 1.1, h - r * 1.05, r, color),
    rrect(r * 1.2, h * 0.58, w - r * 2.4, h * 0.12, h * 0.06, sh),
  ]);
}

// The check-up's x-ray film of a limb: the x-ray view with the three middle bones in place, one cracked.
export function xrayFilm(kind) {
  const bones = kind === "leg" ? [[156, 380, 90], [156, 440, 90], [140, 500, 90]] : [[192, 472, 90], [202, 610, 80], [268, 610, 100]];
  return g([xrayLimb(kind),
    ...bones.map(([x, y, r]) => tr(x, y, tr(-75, -23, boneShape(150, 46, "#f4f7ff")), 1, r)),
    stroke(`M${bones[1][0] - 22} ${bones[1][1] - 10} l12 8 l-8 8 l14 8`, "#ff5a5a", 7)]);
}

// The body placed under a face sprite: the face's centre at (fx * w, fy * h) from the middle of the w x h
// picture (y up), the face fs * h wide. The body's own head box (300 units at (60, -20)) lands under it.
export function bodyUnderFace(p, fx, fy, fs) {
  return (w, h) => {
    const k = (fs * h) / 300, hx = w / 2 + fx * w, hy = h / 2 - fy * h;
    return g(body(p), { transform: `translate(${hx - 210 * k} ${hy - 130 * k}) scale(${k})` });
  };
}

// A small graze laid on the whole patient on the dressing screen.
export function smallGraze(w, h) {
  const blob = (k, fill, op) => path(`M${w * (0.5 - 0.4 * k)} ${h * 0.5} C${w * (0.5 - 0.42 * k)} ${h * (0.5 - 0.36 * k)} ${w * (0.5 - 0.1 * k)} ${h * (0.5 - 0.44 * k)} ${w * (0.5 + 0.12 * k)} ${h * (0.5 - 0.38 * k)} C${w * (0.5 + 0.44 * k)} ${h * (0.5 - 0.3 * k)} ${w * (0.5 + 0.4 * k)} ${h * (0.5 + 0.1 * k)} ${w * (0.5 + 0.3 * k)} ${h * (0.5 + 0.3 * k)} C${w * (0.5 + 0.2 * k)} ${h * (0.5 + 0.46 * k)} ${w * (0.5 - 0.3 * k)} ${h * (0.5 + 0.44 * k)} ${w * (0.5 - 0.4 * k)} ${h * 0.5}Z`, fill, { opacity: op });
  const t = Math.min(w, h) * 0.05;
  return g([
    blob(1.1, "#f6b0a8", 0.9), blob(0.78, "#ee7c7c", 1), blob(0.45, "#e0505a", 1),
    ...[-0.18, 0, 0.18].map((d) => stroke(`M${w * 0.34} ${h * (0.52 + d)} L${w * 0.66} ${h * (0.44 + d)}`, "#c23a48", t)),
    circle(w * 0.18, h * 0.3, t * 0.9, "#e0505a"), circle(w * 0.82, h * 0.72, t * 0.8, "#e0505a"),
  ]);
}
