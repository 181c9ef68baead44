#!/usr/bin/env python3
"""Writes data/scenes/Gameplay1.json: the weight screen, then the check-up on the same scene.

The scene holds two screens side by side in the tree, each under a root of its own: "WeightScreen"
(active) and "CheckupScreen" (inactive in the data). A click on "NextWeightScreen" deactivates the first
root and activates the second, so the check-up's components (the patient's head swing, the target areas,
the pictures of the ailment) start at that moment. The treatment controls along the top (settings,
restart, pause, the popups and the next button "NextGameplay1") and the "GameManager" with TouchTools stay
on the canvas for both.

The pictures and this scene share their numbers: tools/art/lib/gameplay1_layout.json holds the scale, the
patient's pieces, the tools' shapes and the x-ray machine, so a limb is drawn where its target area is.

Weight screen, in canvas units: a platform scale stands on the floor right of the middle, its plate on its
base and, at its right end, a column carrying the dial and under the dial the display where the weight
is written ("WeightText", hidden until the weighing). The patient waits on the left, waving the hand
away from the dial; the weigh button is under it. The weighing walks the patient onto the plate, which
gives a little under its weight as it steps on; once it stands there the dial's needle swings to the
patient's weight (one needle per patient, each started by its patient's walk) while the display counts up
to it; then the next button pops up at the bottom right and wobbles.

Check-up: everything lives under "Stage", scaled 0.5, so stage units run x -1280..1280 and y -720..720;
the places the steps put things in are stage units. The patient stands in the middle, its mouth at the
thermometer's place (TEMPERATURE_PLACES), the arm on the right as seen (the patient's left) hanging a little away from
the body and the leg on that side under it; the arm and the leg are pictures of their own (in the patient's skin and clothes) whose
target areas, "HandColl" and "LegColl", cover them whole. The ailment's limb shows a sore. The tools go
where the steps put them, each laid out round its place:
- the thermometer is held by its bulb, which is its place: in the mouth, the stick pointing out over the
  cheek;
- the cuff hangs in a frame of its own ("CuffPlace") whose offset puts its place (cuffAt) on the upper
  arm: the band round the arm, the tube to its monitor beside the arm, where the reading shows;
- the injection ("InjectionPlace") likewise puts its places (injectionAt) at the thumb end
  of a syringe that lies on the forearm or on the shin when it has turned to 320 degrees, the needle in
  the limb; its plunger, at the syringe's own origin, takes presses over the touch size;
- the lamp ("LampPlace") puts its places (lampAt), the spot it lights, on the forearm
  and on the middle of the shin; its shade hangs above the spot; it rests on a shelf beside the head at
  LAMP, where a release puts it back.
The tray is a column on the left (thermometer, cuff, x-ray, injection from top to bottom) with a tick
beside each place. The thermometer's reading panel slides in from past the right edge; the x-ray screen
comes down from past the top in front of the patient, its glass showing the body's outline, and the film
of the ailment's limb lights up where that limb is ("xray" is moved to xray_leg_film() for the leg, which is the
leg's place on the screen; the hand's place is the one in the data); its arm swings out, its head turns in,
the laser sweeps the glass while the film blinks. Things that wait off screen wait past the bleed.

The hint hand points down and to the left; its place is its fingertip, so the places the steps give it
are where it points. It is drawn under the tools, so it never hides the tool it shows. Each screen ends
with its guidance ("WeightGuide", "CheckupGuide"), drawn over everything of it.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import call, comp, img, main, obj  # noqa: E402
from screen_kit import (CHECKUP_STEPS, DRAG, GM, TOUCH, WEIGHT_STEPS, backdrop, button, canvas, guide,  # noqa: E402
                        hint, sound_effects, treatment_controls, tween_pos, tween_rot, tween_scale)

W = "Pelu_UI/3- Weight Machine Screen/"
G = "Pelu_UI/3- Gameplay_1/"
C = "Pelu_UI/common/"

with open(os.path.join(os.path.dirname(__file__), "..", "art", "lib", "gameplay1_layout.json")) as f:
    LAYOUT = json.load(f)
TOOLS = LAYOUT["tools"]
SCALE = LAYOUT["weight"]

# Tray places (stage units), top to bottom; the card of each tool waits hidden on its place.
TRAY_X = -1040
TRAY = {"TemperatureBtn": 300, "BpBtn": 70, "XrayBtn": -160, "InjectionBtn": -390}
TILE = 220  # 110 canvas units: a press anywhere on the tile takes the tool, and no two tiles touch
LAMP = (286, 330)
# Where each target lays the tools (their frames' units, as the opening comment describes), and where
# the hint hand then points: the fields of the targets' collisionDetect.
TEMPERATURE_PLACES = {"thermometerAt": (6, 340)}
HAND_PLACES = {"cuffAt": (23, 35), "lampAt": (182, 92), "injectionAt": (71, 19), "pointHandAt": (-62, 0)}
LEG_PLACES = {"lampAt": (20, -228.5), "injectionAt": (-71, -247), "pointHandAt": (-201, -275)}
# What CharacterVisible counts up to for each patient (its defaults, set here so that the dial's needle
# goes to the same number).
WEIGHTS = [20, 19, 15, 17]
# Where things wait off screen, past the bleed at every shape.
PANEL_AWAY = 2000
XRAY_AWAY = 1800


def centre(box):
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def size(box):
    return (box[2] - box[0], box[3] - box[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def pivot_at(box, point=(0, 0)):
    """The pivot that puts a rectangle `box` (in its own units) round `point`."""
    return [(point[0] - box[0]) / (box[2] - box[0]), (point[1] - box[1]) / (box[3] - box[1])]


# ----- weight screen -----

def needle_angle(weight):
    return SCALE["zero"] - 2 * SCALE["zero"] * weight / SCALE["full"]


def weight_screen():
    box = SCALE["box"]
    at = centre(box)
    plate_x, plate_y, plate_w, plate_h = SCALE["plate"]
    plate = (plate_x + plate_w / 2, plate_y + plate_h / 2)
    stand = (plate_x + plate_w / 2 - 6, plate_y + plate_h - SCALE["sink"])  # the feet on the plate, pressed down
    wait = (-360, stand[1])
    walk = 0.5  # the walk onto the plate; the count starts 0.2 s after the press, one a tenth of a second
    wx0, wy0, wx1, wy1 = SCALE["wave_box"]
    frame_h = 300 * (wy1 - wy0) / (wx1 - wx0)
    frame_pivot = [(SCALE["body_x"] - wx0) / (wx1 - wx0), (wy1 - SCALE["feet"]) / (wy1 - wy0)]

    def patient(n):
        return obj(f"WeightCharacter{n}", pos=wait, size=(300, round(frame_h)), pivot=frame_pivot, active=False,
                   image=img(f"3- Weight Machine Screen/{n}/1", raycast=False),
                   components=[tween_pos(wait, stand, duration=walk, style="once", enabled=False, easing="easeInOut",
                                         onFinished=[{"deactivate": "WeightNeedle"},
                                                     {"activate": f"WeightNeedle{n}"}])])

    def needle(name, swing_to=None, counted=0):
        comps = None
        if swing_to is not None:
            # from the patient's arrival to the count's end
            comps = [tween_rot((0, 0, SCALE["zero"]), (0, 0, needle_angle(swing_to)), style="once",
                               duration=round(0.2 + 0.1 * (counted - 1) - walk, 2), easing="easeOut")]
        return obj(name, pos=sub(SCALE["dial"], at), size=SCALE["needle"], pivot=SCALE["needle_pivot"],
                   rot=SCALE["zero"], active=swing_to is None, image=img(W + "weight_needle", raycast=False),
                   components=comps)

    return obj("WeightScreen", size=(1280, 720), stretch=True, children=[
        backdrop("WeightBg", W + "bg"),
        obj("WeightMachine", pos=at, size=size(box), image=img(W + "weight_machine", raycast=False), children=[
            obj("WeightText", pos=sub(SCALE["display"], at), size=SCALE["display_size"],
                text={"text": "0", "fontSize": 44, "color": [0.1, 0.3, 0.16], "on": False}),
            needle("WeightNeedle"),
            *[needle(f"WeightNeedle{n}", WEIGHTS[n - 1], WEIGHTS[n - 1]) for n in (1, 2, 3)],
        ]),
        obj("weightMachineTop", pos=plate, size=(plate_w, plate_h), image=img(W + "weight_machine_top", raycast=False),
            components=[tween_pos(plate, (plate[0], plate[1] - SCALE["sink"]), duration=0.15, style="once",
                                  enabled=False, delay=0.2, easing="easeOut")]),
        patient(1), patient(2), patient(3),
        button("WeighButton", (wait[0], -285), (240, 100), W + "weigh_button", "CharacterVisible.weightButton",
               "WeightManager"),
        obj("NextWeightScreen", pos=(560, -250), size=(140, 140), touch=TOUCH, image=img(C + "next_button", on=False),
            button={"onClick": [call("TouchTools.buttonSound", GM), {"deactivate": "WeightScreen"},
                                {"activate": "CheckupScreen"}]},
            components=[tween_pos((560, -480), (560, -250), duration=0.4, style="once", enabled=False,
                                  easing="bounceOut"),
                        tween_rot((0, 0, -8), (0, 0, 8), duration=0.5, enabled=False, easing="easeInOut")]),
        obj("WeightManager", components=[
            comp("CharacterVisible", character=["WeightCharacter1", "WeightCharacter2", "WeightCharacter3"],
                 BabyWeight=WEIGHTS)]),
        guide("WeightGuide", WEIGHT_STEPS),
    ])


# ----- check-up -----

def tray_tool(name, sprite, tag="NotMove", events=DRAG):
    return obj(name, pos=(TRAY_X, TRAY[name]), size=(TILE, TILE), touch=TOUCH, tag=tag, image=img(G + sprite),
               events=events)


def target(name, box, places, on=True):
    trigger = {"size": list(size(box))}
    if not on:
        trigger["on"] = False
    return obj(name, pos=centre(box), size=size(box), trigger=trigger,
               components=[comp("collisionDetect", **{k: list(v) for k, v in places.items()})])


def patient(n):
    """The patient's body with its head ("Face", first, as the head swing wants it), its right arm and its
    right leg, each a picture of its own in the patient's skin and clothes."""
    pieces = LAYOUT["pieces"]
    body = centre(pieces["body"])
    head = LAYOUT["head"]
    chin = LAYOUT["chin"]
    return obj(f"Character{n}", pos=body, size=size(pieces["body"]), active=False,
               image=img(f"{G}character_{n}/body", raycast=False), children=[
                   obj("Face", pos=sub(chin, body), size=size(head), pivot=pivot_at(head, chin), rot=2,
                       image=img(f"{G}character_{n}/face", raycast=False)),
                   obj("CheckupArm", pos=sub(centre(pieces["arm"]), body), size=size(pieces["arm"]),
                       image=img(f"{G}character_{n}/arm", raycast=False)),
                   obj("CheckupLeg", pos=sub(centre(pieces["leg"]), body), size=size(pieces["leg"]),
                       image=img(f"{G}character_{n}/leg", raycast=False)),
               ])


def sore(name, place):
    x, y, w, h = place
    return obj(name, pos=(x, y), size=(w, h), active=False, image=img(G + "sore", raycast=False, alpha=0.9))


def thermometer():
    t = TOOLS["thermometer"]
    w, h = t["size"]
    bx, by = t["bulb"]
    card = obj("ThermometerCard", pos=(TRAY_X, TRAY["TemperatureBtn"]), size=(w, h), pivot=[bx / w, 1 - by / h],
               rot=t["rot"], image=img(G + "thermometer_card", on=False, raycast=False),
               trigger={"size": [110, 70], "offset": [20, 0], "body": True})
    # The reading panel waits past the right edge; the contact slides it in, the reading slides it out.
    panel = obj("thermometerBack", pos=(PANEL_AWAY, 120), size=(300, 900),
                image=img(G + "thermometer_back", raycast=False),
                components=[tween_pos((PANEL_AWAY, 120), (960, 120), duration=0.6, style="once", enabled=False,
                                      easing="easeOut")],
                children=[obj("thermometerBar", pos=(0, -330), size=(60, 700), pivot=(0.5, 0), scale=(1, 0.05, 1),
                              image=img(G + "thermometer_bar", raycast=False),
                              components=[tween_scale((1, 0.05, 1), (1, 0.7, 1), duration=3.5, style="once",
                                                      enabled=False, easing="easeOut")])])
    return card, panel


def blood_pressure():
    """The cuff in hand, in a frame whose offset puts the cuff's place on the upper arm: child 0 the
    inflated cuff, child 1 the reading on its monitor."""
    c = TOOLS["cuff"]
    box = c["box"]
    frame = tuple(c["frame"])
    pv = pivot_at(box)
    return obj("CuffPlace", pos=frame, children=[
        obj("BpTool", pos=sub((TRAY_X, TRAY["BpBtn"]), frame), size=size(box), pivot=pv,
            image=img(G + "bp_cuff", on=False, raycast=False),
            trigger={"size": c["band"], "body": True}, children=[
                obj("BpCuffOn", size=size(box), pivot=pv, image=img(G + "bp_cuff_on", on=False, raycast=False)),
                obj("BPText", pos=c["screen"], size=c["screen_size"],
                    text={"text": "0", "fontSize": 54, "color": [0.1, 0.3, 0.16], "on": False}),
            ])])


def injection():
    """The injection, in a frame whose offset puts its places on the forearm and on the shin. Children 0-2
    show while it is out of the tray: the plunger (its own origin is the injection's, where it rests; it
    carries the medicine above its seal), the glass barrel over it and the needle with its hub."""
    s = TOOLS["syringe"]
    frame = tuple(s["frame"])
    whole = [s["barrel"][0], s["plunger"][1], s["barrel"][2], s["needle"][3]]

    def part(name, box, sprite, **extra):
        return obj(name, pos=centre(box), size=size(box), image=img(G + sprite, on=False, raycast=False), **extra)

    plunger = obj("Plunger", size=size(s["plunger"]), pivot=pivot_at(s["plunger"]), touch=TOUCH,
                  image=img(G + "plunger", on=False), events={"drag": [call("TouchTools.injectionFillingDrag", GM)]})
    return obj("InjectionPlace", pos=frame, children=[
        obj("InjectionObj", pos=sub((TRAY_X, TRAY["InjectionBtn"]), frame), size=size(whole), pivot=pivot_at(whole),
            rot=s["rot"], scale=s["scale"],
            # round the plunger and the barrel, where the finger holds it: it arrives where the finger lays it
            trigger={"size": [16, s["barrel"][3] - s["plunger"][1]], "offset": [0, (s["barrel"][3] + s["plunger"][1]) / 2],
                     "body": True},
            children=[plunger, part("InjectionBarrel", s["barrel"], "injection_barrel"),
                      part("InjectionNeedle", s["needle"], "injection_needle")])])


def xray_leg_film():
    """The leg's film on the x-ray screen (TouchTools' field xrayLegAt); the hand's is where the scene has it."""
    return sub(LAYOUT["xray"]["films"]["leg"], LAYOUT["xray"]["machine"][:2])


def xray_tool():
    """The x-ray screen, centred where it stands in front of the patient once it is down; the film's
    place on it is the hand's below, the leg's `xray_leg_film()` (where the x-ray button moves it)."""
    mx, my, mw, mh = LAYOUT["xray"]["machine"]
    films = LAYOUT["xray"]["films"]
    hand_film = sub(films["hand"], (mx, my))
    wy0, wy1 = LAYOUT["xray"]["window"][1], LAYOUT["xray"]["window"][3]
    buttons_y = ((wy0 - my) + (-mh / 2)) / 2
    return obj("XrayTool", pos=(mx, XRAY_AWAY), size=(mw, mh), image=img(G + "xray_machine", raycast=False),
               components=[tween_pos((mx, XRAY_AWAY), (mx, my), duration=0.7, style="once", enabled=False,
                                     easing="easeOut")],
               children=[
                   obj("xray", pos=hand_film, size=LAYOUT["xray"]["film"], image=img(G + "xray_2", on=False,
                                                                                     raycast=False)),
                   obj("Laser", pos=(0, wy1 - my - 20), size=(mw - 50, 24), image=img(G + "laser", raycast=False),
                       components=[tween_pos((0, wy1 - my - 20), (0, wy0 - my + 20), duration=0.75, enabled=False,
                                             easing="easeInOut")]),
                   obj("XrayAngle1", pos=(mw / 2 - 40, mh / 2 - 20), size=(260, 80), pivot=(0, 0.5), rot=60,
                       image=img(G + "xray_arm", raycast=False),
                       components=[tween_pos((mw / 2 - 40, mh / 2 - 20), (mw / 2 - 30, mh / 2 - 40), duration=0.5,
                                             style="once", enabled=False, delay=0.6),
                                   tween_rot((0, 0, 60), (0, 0, 8), duration=0.5, style="once", enabled=False,
                                             delay=0.6)],
                       children=[obj("XrayAngle2", pos=(260, 0), size=(140, 140),
                                     image=img(G + "xray_head", raycast=False),
                                     components=[tween_rot((0, 0, 40), (0, 0, -30), duration=0.4, style="once",
                                                           enabled=False, delay=1.0)])]),
                   # start, then done in the same place
                   button("XrayStartButton", (0, buttons_y), (240, 100), G + "xray_start_button",
                          "TouchTools.XrayStartButton", GM),
                   button("DoneButton", (0, buttons_y), (240, 100), G + "xray_done_button", "TouchTools.XrayDoneButton",
                          GM, on=False),
               ])


def lamp():
    """The lamp, in a frame whose offset puts its places, the spot it lights, on the middle of the shin and
    on the forearm, and its resting place on its shelf beside the head."""
    t = TOOLS["lamp"]
    s = t["size"]
    return obj("LampPlace", pos=tuple(t["frame"]), children=[
        obj("LampShelf", pos=LAMP, size=(170, 60), image=img(G + "lamp_shelf", raycast=False)),
        obj("TopLightOff", pos=LAMP, size=(s, s), touch=TOUCH, tag="NotMove", image=img(G + "lamp_off"),
            trigger={"size": [90, 60], "body": True}, events=DRAG,
            components=[tween_scale((1, 1, 1), (1.15, 1.15, 1), duration=0.5, enabled=False)],
            children=[obj("TopLightOn", size=(s, s), image=img(G + "lamp_on", on=False, raycast=False))])])


def point_hand():
    tip = (-50, 312)
    start = (TRAY_X + 70, TRAY["TemperatureBtn"] + 60)
    return obj("pointHand", pos=start, size=(140, 140), pivot=TOOLS["hand_tip"],
               image=img(G + "point_hand", raycast=False),
               components=[tween_pos(start, tip, duration=1.0, easing="easeInOut"),
                           tween_rot((0, 0, 150), (0, 0, 130), duration=0.4, enabled=False)])


def checkup_screen():
    card, panel = thermometer()
    pieces = LAYOUT["pieces"]
    arm, leg = pieces["arm"], pieces["leg"]
    head = LAYOUT["head"]
    ticks = [hint(f"Tick{i + 1}", (TRAY_X + 86, y + 86), G + "tick", on=False, size=(80, 80))
             for i, y in enumerate(TRAY.values())]
    sores = LAYOUT["sores"]
    stage = obj("Stage", scale=0.5, size=(2560, 1440), children=[
        obj("Tray", pos=(TRAY_X, -45), size=(270, 960), image=img(G + "tray", raycast=False)),
        patient(1), patient(2), patient(3),
        sore("SoreLeg", sores["leg"]), sore("SoreHand", sores["hand"]),
        # The target areas cover what they stand for: the head, the whole arm with its hand, the whole leg
        # with its foot.
        target("TemperatueColl", (head[0] + 10, head[1] + 20, head[2] - 10, head[3] - 6), TEMPERATURE_PLACES),
        target("HandColl", (arm[0] + 2, arm[1] + 2, arm[2] - 2, arm[3] - 10), HAND_PLACES),
        target("LegColl", (leg[0] + 4, leg[1] + 2, leg[2] - 2, leg[3] - 4), LEG_PLACES, on=False),
        point_hand(),
        tray_tool("TemperatureBtn", "thermometer_button", tag="Untagged"),
        tray_tool("BpBtn", "bp_button"),
        tray_tool("XrayBtn", "xray_button", events={"pointerDown": [call("TouchTools.XrayPointerDown", GM)]}),
        tray_tool("InjectionBtn", "injection_button"),
        *ticks,
        hint("EmptyBtn", (TRAY_X, TRAY["TemperatureBtn"]), G + "empty_slot", on=False, size=(TILE, TILE)),
        panel,
        xray_tool(),
        lamp(),
        card,
        blood_pressure(),
        injection(),
        obj("StarParticles", size=(10, 10), particles={"lifetime": 1, "count": 30}),
    ])
    return obj("CheckupScreen", size=(1280, 720), stretch=True, active=False, children=[
        backdrop("CheckupBg", G + "bg"),
        stage,
        obj("CheckupManager", components=[
            comp("CharacterAnimInGameplay", character=["Character1", "Character2", "Character3"]),
            comp("PatientLook", byAilment=["SoreLeg", "SoreHand"])]),
        guide("CheckupGuide", CHECKUP_STEPS),
    ])


def scene():
    next_button = obj("NextGameplay1", pos=(-90, -80), size=(120, 120), touch=TOUCH,
                      image=img(C + "next_button", on=False),
                      button={"onClick": [call("TouchTools.NextButtonClick", GM)]},
                      components=[tween_scale((1, 1, 1), (1.12, 1.12, 1), duration=0.5)])
    # The stars are the check-up's: its steps place them in stage units.
    controls = [c for c in treatment_controls(next_button) if c["name"] != "StarParticles"]
    root = canvas([weight_screen(), checkup_screen(), *controls])
    return [root, sound_effects(), obj(GM, components=[comp("TouchTools", xrayLegAt=list(xray_leg_film()))])]


if __name__ == "__main__":
    main("Gameplay1", scene)
