// The dressing screen's pictures: the patient standing with its arms a little out (so the sore hand is
// clear of the body), its sore limbs, the bandage wound round the lower leg or round the hand, and the
// glow round the place where the tool goes. tools/scenes/gen_gameplay3.py lays its objects out on the
// same numbers (BOX, BODY_AT, ARM_OUT, LOWER_LEG, FOREARM), so a change here goes there too.
import { defs, ellipse, g, path, radial, rrect, stroke, tr } from "./svg.mjs";
import * as P from "./patients.mjs";

export const BOX = [500, 780];  // the patient's picture
export const BODY_AT = [40, 20];  // where P.body's 420 x 760 box lies in it (its head box at (100, 0))
export const ARM_OUT = 12;  // both arms this much further out than elsewhere: the left one at 26 degrees

export const patient = (p) => g(tr(BODY_AT[0], BODY_AT[1], P.body(p, { withHead: true, armOut: ARM_OUT })));

// The limbs the dressing treats, each a picture of its own laid over the same limb of the patient's
// picture (drawn from the same shapes, so it joins without a seam): the scene shows the sore limb as
// that picture and lays the tools out on it. Each is a window onto P.body's box.
// The right lower leg, from just below the romper's hem (at most y 612 there) to the sole.
export const LOWER_LEG = [88, 614, 104, 132];  // left, top, width, height in P.body's box
// The right forearm and hand, upright in the arm's own frame (the scene turns the picture with the arm):
// the sleeve from below the elbow to its end, and the hand.
export const FOREARM = [-42, 96, 84, 142];  // in the arm's frame: left, top, width, height
const windowOnto = ([x, y, ww, wh], shapes) => (w, h) => g(shapes, { transform: `scale(${w / ww} ${h / wh}) translate(${-x} ${-y})` });
export const lowerLeg = (p) => windowOnto(LOWER_LEG, P.bodyLeg(p, 150));
export const forearm = (p) => windowOnto([FOREARM[0] + 92, FOREARM[1] + 300, FOREARM[2], FOREARM[3]], P.bodyArm(p, -1, 0));

const CLOTH = "#fbf8ee", EDGE = "#d9d3c0", FOLD = "#e2dbc6", SHADE = "#cfc7ad";

// Bands of bandage across a limb: each band a strip that slants a little, the last one's end tucked
// under where the clip holds it.
function bands(w, h, n, top, bottom, { round = 0 } = {}) {
  const out = [];
  const step = (bottom - top) / n;
  for (let i = 0; i < n; i++) {
    const y = top + i * step, slope = h * 0.05;
    out.push(stroke(`M${w * 0.06} ${y + step + slope} L${w * 0.94} ${y + step - slope}`, FOLD, Math.max(2, w * 0.05)));
  }
  // the rounded sides make it a roll round the limb, not a patch on it
  out.push(rrect(0, top, w * 0.14, bottom - top, w * 0.07, SHADE, { opacity: 0.45 }),
    rrect(w * 0.86, top, w * 0.14, bottom - top - round, w * 0.07, SHADE, { opacity: 0.45 }));
  return out;
}

// The bandage round the lower leg, from below the knee to above the ankle.
export const legWrap = (w, h) => g([
  rrect(0, h * 0.02, w, h * 0.97, w * 0.2, EDGE),
  rrect(w * 0.02, 0, w * 0.96, h * 0.96, w * 0.2, CLOTH),
  ...bands(w, h, 4, h * 0.02, h * 0.9),
  path(`M${w * 0.56} ${h * 0.14} L${w * 0.9} ${h * 0.08} L${w * 0.9} ${h * 0.4} L${w * 0.56} ${h * 0.46}Z`, "#ffffff"),
  path(`M${w * 0.56} ${h * 0.14} L${w * 0.56} ${h * 0.46}`, EDGE, { stroke: EDGE, strokeWidth: Math.max(2, w * 0.03) }),
]);

// The bandage round the hand and the wrist, drawn with the arm upright (the scene turns it with the arm):
// a mitten of bandage, round at the fingers.
export const handWrap = (w, h) => {
  const r = w * 0.48;
  const shape = (inset, fill) => path(`M${inset} ${h * 0.04} L${w - inset} ${h * 0.04} L${w - inset} ${h - r} A${r - inset} ${r - inset} 0 0 1 ${inset} ${h - r}Z`, fill);
  return g([
    g(shape(0, EDGE), { transform: `translate(0 ${h * 0.02})` }), shape(w * 0.03, CLOTH),
    ...bands(w, h, 3, h * 0.04, h * 0.78, { round: h * 0.2 }),
    path(`M${w * 0.5} ${h * 0.1} L${w * 0.86} ${h * 0.06} L${w * 0.86} ${h * 0.36} L${w * 0.5} ${h * 0.4}Z`, "#ffffff"),
  ]);
};

// A glowing ring round the place where the tool goes, clear in the middle so the limb shows through.
export const ringGlow = (w, h) => {
  const gl = radial([["#fff7a0", 0, 0], ["#fff7a0", 0.62, 0], ["#ffe14d", 0.8, 0.85], ["#ffd23f", 1, 0]]);
  return g([defs(gl), ellipse(w / 2, h / 2, w / 2, h / 2, gl.url)]);
};
