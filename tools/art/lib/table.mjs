// Which drawing each sprite path gets. One row a path: [path, drawing, default size]. A drawing is a
// function (w, h) => SVG content for a w x h picture; `fitted` places a drawing made in its own design box.
import { fit, g, rect, tr, ellipse, circle, path, shade, stroke } from "./svg.mjs";
import { icon } from "./emoji.mjs";
import * as P from "./patients.mjs";
import * as T from "./tools.mjs";
import * as U from "./ui.mjs";
import * as G from "./gameplay1.mjs";
import * as W from "./gameplay2.mjs";
import * as D from "./gameplay3.mjs";

const fitted = ([dw, dh, fn], pad = 0.04, align = 0.5) => (w, h) => fit(dw, dh, w, h, fn(), pad, align);
const emoji = (name, pad = 0.06) => (w, h) => fit(32, 32, w, h, icon(name), pad);
const layers = (...ds) => (w, h) => g(ds.map((d) => d(w, h)));

const G1 = "Pelu_UI/3- Gameplay_1", G2 = "Pelu_UI/4-GamePlay_2", G3 = "Pelu_UI/5-GamePlay_3", C = "Pelu_UI/common";
const SEL = "Pelu_UI/2- Selection Screen", MENU = "Pelu_UI/1- Main Menu", SPL = "Pelu_UI/0- Splash";
const WEIGHT = "Pelu_UI/3- Weight Machine Screen";

const rows = [];
const add = (p, d, size) => rows.push([p, d, size]);

// ---- buttons ----
const B = U.COLORS;
add(`${C}/home_button`, U.roundButton(B.blue, "home"), [90, 90]);
add(`${C}/restart_button`, U.roundButton(B.orange, "restart"), [90, 90]);
add(`${C}/pause_button`, U.roundButton(B.purple, "pause"), [90, 90]);
add(`${C}/setting_button`, U.roundButton(B.teal, "gear"), [100, 100]);
add(`${C}/exit_button`, U.roundButton(B.red, "exit"), [90, 90]);
add(`${SEL}/sound_on_button`, U.roundButton(B.green, "musicOn"), [90, 90]);
add(`${SEL}/sound_off_button`, U.roundButton(B.grey, "musicOff"), [90, 90]);
add(`${C}/ResumeButton`, U.pillButton(B.green, "play"), [160, 90]);
add(`${C}/PauseHomeButton`, U.pillButton(B.blue, "home"), [160, 90]);
add(`${C}/YesButton`, U.pillButton(B.green, "tick"), [160, 90]);
add(`${C}/NoButton`, U.pillButton(B.red, "cross"), [160, 90]);
add(`${C}/pause_panel`, U.panel(B.purple, "pause"), [520, 340]);
add(`${C}/exit_panel`, U.panel(B.red, "exit"), [520, 340]);
add(`${C}/dim`, U.dim, [1280, 720]);
add(`${C}/turn_device`, U.turnDevice, [900, 900]);
add(`${C}/guide_hand`, fitted(U.guideHand, 0.02), [150, 180]);
add(`${C}/guide_halo`, U.guideHalo, [200, 200]);
add(`${G2}/next_button`, U.roundButton(B.green, "next"), [120, 120]);

// ---- loading screen ----
add(`${C}/loading_bg`, U.hospitalRoom("#e8f7ff", "#bfe3c9", "#3f9ff2", { sign: false }), [1280, 720]);
add(`${C}/loading_title`, (w, h) => fit(96, 32, w, h, g([icon("hospital", 0, 0, 32), icon("baby-light", 32, 0, 32), icon("stethoscope", 64, 0, 32)]), 0.05), [600, 200]);
add(`${C}/loading_injection`, U.loadingInjection, [700, 160]);
add(`${C}/loading_injection_fill`, U.loadingInjectionFill, [480, 70]);
add(`${C}/loading_handle`, U.loadingHandle, [60, 120]);
add(`${C}/loading_bar`, U.loadingBar, [640, 50]);
add(`${C}/loading_bar_fill`, U.loadingBarFill, [620, 36]);

// ---- the wound-surgery screen (its own drawings are in gameplay2.mjs) ----
add(`${G2}/bg`, U.hospitalRoom("#fff1f5", "#f7d9c4", "#ff6fa8"), [1280, 720]);
for (const n of [1, 2, 3]) {
  const p = P.PATIENTS[n];
  add(`${G2}/character_${n}/body`, P.bodyUnderFace(p, 0, 250 / 760, 300 / 760), [260, 470]);
  add(`${G2}/character_${n}/face`, fitted([300, 300, () => P.head(p, "sad")], 0), [185, 185]);
  add(`${G2}/limb/leg_${n}`, W.legCloseUp(p), W.LIMB);
  add(`${G2}/limb/hand_${n}`, W.handCloseUp(p), W.LIMB);
  add(`${G2}/xray/leg_${n}`, W.xrayLeg(p), [247.5, 641.25]);
  add(`${G2}/xray/hand_${n}`, W.xrayHand(p), [247.5, 641.25]);
}
add(`${G2}/wound`, W.graze, W.GRAZE);
add(`${G2}/oitment`, W.ointment, W.GRAZE);
add(`${G2}/cut`, W.cut, [18, 307]);
for (let n = 1; n <= 4; n++) add(`${G2}/stitch_${n}`, W.stitches(n), W.GRAZE);
add(`${G2}/applied_hint`, W.woundOutline, [140, 380]);
add(`${G2}/hand`, fitted(U.pointingHand), [90, 90]);
add(`${G2}/knife_hint`, U.knifeHint, [40, 300]);
add(`${G2}/circle`, U.ringHint, [90, 90]);
add(`${G2}/arrow`, W.arrowTip, [48, 56]);
add(`${G2}/tray`, W.trolley, [520, 285]);
add(`${G2}/cotton`, fitted(T.cotton), [96, 96]);
add(`${G2}/knife`, W.knifeDown, [36, 100]);
add(`${G2}/scissor_left`, W.scissorHalf(110, false), [110, 44]);
add(`${G2}/scissor_right`, W.scissorHalf(110, true), [110, 44]);
add(`${G2}/scissor_left_icon`, fitted(T.scissorLeft, 0.04), [100, 110]);
add(`${G2}/scissor_right_icon`, fitted(T.scissorRight, 0.04), [100, 110]);
add(`${G2}/camera`, emoji("camera", 0.02), [96, 80]);
add(`${G2}/needle`, W.needleLeft, [110, 64]);
add(`${G2}/bone_bg`, U.lightBox, [1700, 980]);
add(`${G2}/gameplay_2/covered_leg1`, W.drape("leg"), [270, 217.5]);
add(`${G2}/gameplay_2/covered_leg2`, W.drape("hand"), [270, 217.5]);
for (const n of [1, 2, 3]) {
  add(`${G2}/bones/leg_${n}`, W.legBone(n - 1), [52.5, [93.75, 63.75, 112.5][n - 1]]);
  add(`${G2}/bones/hand_${n}`, W.handBone, [24, [93.75, 90, 90][n - 1]]);
}
add(`${G2}/drop`, emoji("droplet", 0), [22, 30]);
add(`${G2}/clamp`, W.clampUp, [60, 142.5]);
add(`${G2}/dropper_bottle`, fitted(T.dropperBottle, 0.02), [68, 135]);
add(`${G2}/dropper_open`, fitted(T.dropperOpen, 0.02), [68, 135]);
add(`${G2}/dropper`, W.dropperDown, [45, 145.5]);
add("point1", W.dropSpot, [90, 90]);

// ---- the dressing screen's patients, and the weight screen's idle loop ----
// The patient is whole; its blink is the whole head with the eyes shut, laid over the head, and its face
// (one a mood) is the strip of the head below the eyes (cheeks, nose and mouth), laid over that.
const FACE = [62, 188, 176, 82.5];  // in the head's 300 x 300 box: left, top, width, height
for (const n of [1, 2, 3]) {
  const p = P.PATIENTS[n];
  add(`${G3}/character_${n}/body`, fitted([...D.BOX, () => D.patient(p)], 0), D.BOX);
  add(`${G3}/character_${n}/lower_leg`, D.lowerLeg(p), D.LOWER_LEG.slice(2));
  add(`${G3}/character_${n}/forearm`, D.forearm(p), D.FOREARM.slice(2));
  for (const mood of ["normal", "sad", "smile"])
    add(`${G3}/Surgery1/character_${n}/char_${n}_${mood}`,
      fitted([FACE[2], FACE[3], () => tr(-FACE[0], -FACE[1], P.head(p, mood))], 0), [FACE[2], FACE[3]]);
  add(`${G3}/Surgery1/character_${n}/char_${n}_closed`, fitted([300, 300, () => P.head(p, "closed")], 0), [300, 300]);
}
// 11 frames: breathe in and out (a small vertical squash), a wave in frames 3-8, a blink in frame 10.
for (const n of [1, 2, 3])
  for (let f = 1; f <= 11; f++) add(`3- Weight Machine Screen/${n}/${f}`, G.weightFrame(P.PATIENTS[n], f), [300, 396]);



// ---- the check-up's x-ray films ----
add(`${G1}/xray_1`, G.xrayFilm("leg"), [85, 210]);
add(`${G1}/xray_2`, G.xrayFilm("hand"), [85, 210]);

// ---- splash ----
add(`${SPL}/bg`, U.hospitalRoom("#e8f7ff", "#bfe3c9", "#3f9ff2", { sign: false }), [1280, 720]);
add(`${SPL}/logo`, (w, h) => g([U.badge(w, h), fit(96, 40, w, h, g([icon("stethoscope", 0, 8, 30), icon("baby-medium-light", 26, 0, 44), icon("red-heart", 68, 8, 28)]), 0.2)]), [620, 300]);

// ---- main menu ----
// The menu's picture is the front layer, which drops away on play to show the sky behind it.
add(`${MENU}/bg`, U.cloudCover, [1280, 720]);
add(`${MENU}/bg_front`, U.playful, [1280, 720]);
add(`${MENU}/title_board`, U.board("#ff8fb8"), [620, 170]);
add(`${MENU}/letter_bubble`, U.letterBubble, [80, 90]);
add(`${MENU}/play_button`, U.roundButton(B.green, "play"), [230, 230]);
add(`${MENU}/more_apps_button`, U.roundButton(B.orange, "more"), [140, 140]);
add(`${MENU}/rate_button`, U.roundButton(B.yellow, "star"), [140, 140]);
add(`${MENU}/privacy_button`, U.roundButton(B.blue, "shield"), [80, 80]);
for (const n of [1, 2]) {
  add(`${MENU}/baby_${n}`, fitted([420, 780, () => P.whole(P.PATIENTS[n], { mood: "smile" })], 0.02, 1), [270, 350]);
  add(`${MENU}/baby_${n}_eyes_closed`, fitted([420, 780, () => P.whole(P.PATIENTS[n], { mood: "closed" })], 0.02, 1), [270, 350]);
}

// ---- patient selection ----
add(`${SEL}/bg`, U.hospitalRoom("#f1ecff", "#d9ecc4", "#9a6cff"), [1280, 720]);
for (const n of [1, 2, 3]) {
  add(`${SEL}/character_${n}`, fitted([420, 780, () => P.whole(P.PATIENTS[n], { mood: "sad" })], 0.02, 1), [340, 460]);
  add(`${SEL}/eyes_close_${n}`, fitted([420, 780, () => P.whole(P.PATIENTS[n], { mood: "closed" })], 0.02, 1), [340, 460]);
  add(`${SEL}/popup_${n}`, U.speechBubble(["#4fb3f2", "#ff7fae", "#7fcf4f"][n - 1]), [260, 120]);
}
add(`${SEL}/disease_leg`, (w, h) => g([U.card(w, h), fit(32, 32, w, h, g([icon("leg-medium"), icon("drop-of-blood", 14, 12, 12)]), 0.1)]), [260, 220]);
add(`${SEL}/disease_hand`, (w, h) => g([U.card(w, h), fit(32, 32, w, h, g([icon("raised-hand-medium"), icon("drop-of-blood", 10, 14, 12)]), 0.1)]), [260, 220]);
// The same cards in each patient's own skin, laid over the card while that patient is on display.
const AILMENT_TONE = { 1: "light", 2: "medium-light", 3: "medium-dark" };
for (const n of [1, 2, 3]) {
  const tone = AILMENT_TONE[n];
  add(`${SEL}/disease_leg_${n}`, (w, h) => g([U.card(w, h), fit(32, 32, w, h, g([icon(`leg-${tone}`), icon("drop-of-blood", 14, 12, 12)]), 0.1)]), [260, 220]);
  add(`${SEL}/disease_hand_${n}`, (w, h) => g([U.card(w, h), fit(32, 32, w, h, g([icon(`raised-hand-${tone}`), icon("drop-of-blood", 10, 14, 12)]), 0.1)]), [260, 220]);
}
add(`${SEL}/left_arrow`, U.roundButton(B.orange, "left"), [120, 140]);
add(`${SEL}/right_arrow`, U.roundButton(B.orange, "right"), [120, 140]);
add(`${SEL}/play_button`, U.pillButton(B.green, "play"), [220, 110]);
add(`${SEL}/back_button`, U.roundButton(B.blue, "back"), [100, 100]);


// ---- the weight screen and the check-up (lib/gameplay1.mjs) ----
add(`${WEIGHT}/bg`, U.hospitalRoom("#fff8e6", "#cfe8f7", "#ffb84d"), [1280, 720]);
add(`${WEIGHT}/weight_machine`, G.scaleMachine, [498, 526]);
add(`${WEIGHT}/weight_machine_top`, G.scalePlate, [352, 26]);
add(`${WEIGHT}/weight_needle`, G.scaleNeedle, [16, 84]);
add(`${WEIGHT}/weigh_button`, U.pillButton(B.orange, "down"), [240, 100]);
add(`${C}/next_button`, U.roundButton(B.green, "next"), [140, 140]);
add(`${G1}/bg`, U.hospitalRoom("#eefaf4", "#cde6f5", "#22c3b5"), [1280, 720]);
for (const n of [1, 2, 3]) {
  const p = P.PATIENTS[n];
  add(`${G1}/character_${n}/body`, G.checkupBody(p), [198, 347]);
  add(`${G1}/character_${n}/face`, G.checkupFace(p), [165, 165]);
  add(`${G1}/character_${n}/arm`, G.checkupArm(p), [80, 197]);
  add(`${G1}/character_${n}/leg`, G.checkupLeg(p), [72, 193]);
}
add(`${G1}/sore`, P.smallGraze, [39, 33]);
add(`${G1}/tray`, U.tray, [130, 480]);
add(`${G1}/empty_slot`, U.emptySlot, [110, 110]);
add(`${G1}/thermometer_button`, U.tile(fitted(T.thermometer, 0.16)), [110, 110]);
add(`${G1}/bp_button`, U.tile(fitted(T.bpCuff, 0.14)), [110, 110]);
add(`${G1}/xray_button`, U.tile(fitted(T.xrayTool, 0.16)), [110, 110]);
add(`${G1}/injection_button`, U.tile(fitted(T.injection, 0.14)), [110, 110]);
add(`${G1}/thermometer_card`, G.thermometerCard, [125, 38]);
add(`${G1}/thermometer_back`, T.thermometerBoard, [150, 450]);
// The reading bar grows from a sliver: a flat bar with a light stripe, which stretches cleanly.
add(`${G1}/thermometer_bar`, (w, h) => g([rect(0, 0, w, h, "#ff4d4d"), rect(w * 0.2, 0, w * 0.16, h, "#ff9a9a")]), [30, 17]);
add(`${G1}/bp_cuff`, G.cuff(false), [136, 100]);
add(`${G1}/bp_cuff_on`, G.cuff(true), [136, 100]);
add(`${G1}/injection_barrel`, G.barrel, [28, 29]);
add(`${G1}/injection_needle`, G.needle, [13, 28]);
add(`${G1}/plunger`, G.plunger, [20, 36]);
add(`${G1}/xray_machine`, G.xrayMachine(), [370, 456]);
add(`${G1}/xray_arm`, T.xrayArm, [130, 40]);
add(`${G1}/xray_head`, fitted(T.xrayHead, 0.02), [70, 70]);
add(`${G1}/laser`, T.laser, [345, 12]);
add(`${G1}/xray_start_button`, U.pillButton(B.green, "play"), [120, 50]);
add(`${G1}/xray_done_button`, U.pillButton(B.blue, "tick"), [120, 50]);
add(`${G1}/lamp_off`, G.lamp(false), [100, 100]);
add(`${G1}/lamp_on`, G.lamp(true), [100, 100]);
add(`${G1}/lamp_shelf`, G.lampShelf, [85, 30]);
add(`${G1}/point_hand`, G.pointingHand, [70, 70]);
add(`${G1}/tick`, fitted(U.tickMark), [40, 40]);

// ---- the dressing screen ----
add(`${G3}/bg`, U.hospitalRoom("#eef4ff", "#f7e3c9", "#3f9ff2"), [1280, 720]);
add(`${G3}/tray`, U.tray, [640, 340]);
add(`${G3}/bandage`, fitted(T.bandage, 0.04), [200, 130]);
add(`${G3}/clip`, fitted(T.bandageClip, 0.02), [56, 112]);
add(`${G3}/wound_leg`, P.smallGraze, [80, 110]);
add(`${G3}/wound_hand`, P.smallGraze, [70, 60]);
add(`${G3}/leg_bandage`, D.legWrap, [84, 86]);
add(`${G3}/hand_bandage`, D.handWrap, [88, 90]);
add(`${G3}/applied_hint`, D.ringGlow, [190, 190]);
add(`${G3}/arrow`, fitted(U.arrowDown), [90, 90]);
add(`${G3}/game_complete_button`, (w, h) => g([U.roundButton(B.yellow, null)(w, h), fit(32, 32, w, h, icon("trophy"), 0.24)]), [200, 200]);

// ---- the grown-ups' check ----
add(`${C}/gate_panel`, U.lightPanel, [600, 660]);
add(`${C}/gate_answer`, U.answerField, [220, 80]);
add(`${C}/gate_key`, U.lightKey, [100, 84]);
add(`${C}/gate_delete`, U.pillButton(B.orange, "back"), [100, 84]);
add(`${C}/gate_ok`, U.pillButton(B.green, "tick"), [100, 84]);
add(`${C}/gate_close`, U.roundButton(B.red, "cross"), [100, 100]);

export default rows;

// Pieces drawn for screens whose sprite paths are still to come: `node build.mjs --catalogue` writes them to
// tools/art/out/catalogue/ for a look; giving one a path is a row above.
export const catalogue = {
  thermometer: [fitted(T.thermometer), [60, 220]], thermometer_bar: [fitted(T.thermometerBar, 0), [20, 200]],
  bp_cuff: [fitted(T.bpCuff), [200, 160]], bp_meter: [fitted(T.bpMeter), [160, 160]],
  xray_tool: [fitted(T.xrayTool), [160, 200]], injection: [fitted(T.injection), [80, 260]],
  plunger: [fitted(T.plunger), [80, 200]], lamp_off: [fitted(T.lampOff), [200, 300]], lamp_on: [fitted(T.lampOn), [200, 300]],
  bandage: [fitted(T.bandage), [160, 120]], clip: [emoji("safety-pin"), [120, 120]],
  weight_machine: [fitted(T.weightMachine), [600, 300]], weight_machine_top: [fitted(T.weightTop, 0), [600, 80]],
  tick: [fitted(U.tickMark), [100, 100]], star: [fitted(U.starShape()), [100, 100]],
  ...Object.fromEntries([1, 2, 3].flatMap((n) => {
    const p = P.PATIENTS[n];
    return [
      [`leg_wound_${n}`, [fitted([300, 640, () => g([P.legShape(p.skin, p.clothes), P.graze("leg")])], 0), [300, 640]]],
      [`leg_covered_${n}`, [fitted([300, 640, () => P.bandaged("leg", p.skin, p.clothes)], 0), [300, 640]]],
      [`hand_wound_${n}`, [fitted([300, 640, () => g([P.handShape(p.skin, p.clothes), P.graze("hand")])], 0), [300, 640]]],
      [`hand_covered_${n}`, [fitted([300, 640, () => P.bandaged("hand", p.skin, p.clothes)], 0), [300, 640]]],
    ];
  })),
};
