#!/usr/bin/env python3
"""Writes data/scenes/GamePlay2.json, the wound-surgery screen.

What the child sees: the patient stands on the right; on the left lies the close-up of the treated limb,
the leg for ailment 1 and the forearm with the back of the hand (a loose fist) for ailment 2, in that
patient's own skin and clothes ("Limb", one picture per patient and ailment, chosen by PatientLook). The
graze, the ointment, the cut and the stitches are one set of pictures that lies on either limb: the hand
is drawn so that its wound lies where the leg's does. Under the limb stands a trolley ("trayItems") with
the cotton, the knife, the scissors and the camera in a row, each under its own yellow arrow. After the
camera the bone view covers the whole screen: an x-ray of the same limb in the patient's own tone under a
sterile drape ("Coverleg"), its three broken pieces, the clamp and the dropper on a second row.

Units are canvas units of the 1280 x 720 design area (y up). The places tools are put on are in their
parents' units (tray places, the places the targets lay them on the limb, the hint places), named below
and written into the scene (the tools' places, the targets' layAt and hint fields), where the code reads
them; each kind of tool has a parent of its own ("...Place"), whose position and scale put those places
where the pictures are:
- KnifePlace, scale K: the knife rests in the tray with its handle (its pivot) at KNIFE_TRAY and is
  parked 978 units higher on the cut line; its blade tip, 60 below the handle, is where the cut starts.
  The cut grows 0.0062 of its height each downward drag while the knife drops 3.4 units, so the cut is
  3.4 K / 0.0062 tall and its end stays under the blade.
- ScissorPlace, scale S: the halves are parked 244 units apart and then slide apart 38 and 13 units;
  each is held by its finger ring (its pivot) with the blade tip TIP away, so both tips lie on the cut,
  cross over it when laid and sit on its edges as it opens (the cut's pivot is at 38/51 of its width).
- CameraPlace: the camera is parked up and to the left of its tray place, on the limb beside the cut.
- CottonPlace: the cotton goes away below the screen when its step is done.
- ToolHints, scale H: the tool hint's places (HINT_X) fall on the knife, the scissors, the camera and the
  needle; the arrow hangs above its place, tip down, so it never covers the tool, and bobs 25 units.
- NeedlePlace: the needle waits at NEEDLE_WAIT under the trolley, which is opaque and takes every press
  there at any screen shape, until the third drop puts the trolley away and the needle's tween slides it
  up to NEEDLE_IN, under the arrow's needle place; its four stitch places lie on the cut.
  StitchSpots holds the circle hint, whose places mark where the needle's tip crosses the cut.
- The targets cover the drawn limb: a tool laid anywhere on it arrives. The stitch spots are four bands
  across the limb, one round each stitch; the ointment takes the cotton on a thin strip along the graze,
  so every stroke across the graze counts once.
- ThirdScreen, the bone view, scale T: the clamp's fixed snap places and angles put its jaws (80 units
  from its pivot, the hinge) on the three pieces of the shown set; each piece turns about the clamp's
  pivot, so piece and clamp turn together, and at rotation 0 the pieces lie in line along the limb. Each
  bone set holds its own circle hint, which starts on its first piece. The dropper hangs over the limb.
  BoneTreatmentBg covers the whole screen at every shape and takes every press behind the bone view.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import call, comp, img, main, obj  # noqa: E402
from screen_kit import (DRAG, GM, TOUCH, WOUND_STEPS, backdrop, canvas, guide, hint, sound_effects,  # noqa: E402
                        treatment_controls, tween_pos)

G2 = "Pelu_UI/4-GamePlay_2"

# ---- the tray row and its arrows ----
ROW_Y = -275            # centres of the tools in the tray
KNIFE_TRAY = (-192, -265)  # the knife's pivot (its handle) in the tray; its picture's centre is 10 lower
H = 0.75                # scale of the tool hint's parent
# The tool hint's places (ToolHints units), where each step points it at the next tool: its x over each
# tool, its y at the top and at the foot of its bob (over the camera it bobs up, to CAMERA_HINT_UP).
HINT_X = {"knife": -76, "scissors": 75, "camera": 249, "needle": -10}
HINT_TOP, HINT_LOW, CAMERA_HINT_UP = -294, -319, -283
HX = KNIFE_TRAY[0] - HINT_X["knife"] * H  # the hint's place over the knife is over the knife
ARROW_LOW = -214        # the arrows' tips at their lowest (the hint's y HINT_LOW), above the tools' tops
HY = ARROW_LOW - HINT_LOW * H


def hint_places(tool, prefix="hint"):
    """The fields of the step that points the tool hint at `tool`: its place and the ends of its bob."""
    x = HINT_X[tool]
    start, end = ((x, HINT_TOP), (x, CAMERA_HINT_UP)) if tool == "camera" else ((x, HINT_LOW), (x, HINT_TOP))
    return {f"{prefix}At": (x, HINT_TOP), f"{prefix}From": start, f"{prefix}To": end}


def arrow_x(x):
    """Where the tool hint's place x lies on the canvas."""
    return HX + x * H


SCISSORS_AT = (arrow_x(HINT_X["scissors"]), ROW_Y)
CAMERA_AT = (arrow_x(HINT_X["camera"]), ROW_Y + 19)  # its hint sits 25 units higher than the others
COTTON_AT = (KNIFE_TRAY[0] - 115, ROW_Y)

# ---- knife and cut ----
K = 0.56
KNIFE_HOME = (-58.24, 60)  # the knife's place in KnifePlace: where it rests in the tray
KNIFE_LAID = (-73, 1038)   # where knifeCollider lays it: its tip at the top of the cut
KX, KY = KNIFE_TRAY[0] - KNIFE_HOME[0] * K, KNIFE_TRAY[1] - KNIFE_HOME[1] * K
KNIFE = (36, 100)       # the knife's size; its tip is 60 below its pivot
CUT_X, CUT_TOP = KX + KNIFE_LAID[0] * K, KY + KNIFE_LAID[1] * K - 60
CUT_H = 3.4 * K / 0.0062
CUT_PIVOT_X = 38 / 51

# ---- scissors ----
S = 0.6
SCISSOR2_LAID, SCISSOR1_LAID = (-133, 751), (111, 747)  # where their targets lay the halves
# How the halves slide apart once both are laid (from, to): scissor1Collider's openFrom / openTo and
# otherHalfFrom / otherHalfTo.
SCISSOR1_OPENS, SCISSOR2_OPENS = ((140, 747), (153, 751)), ((-153, 751), (-191, 751))
CUT_W = 51 * S / (2 - 0.33)  # the opened cut is twice this wide
SX = CUT_X + ((1 - 2 * CUT_PIVOT_X) * 2 * CUT_W + S * (SCISSOR2_OPENS[0][0] - SCISSOR2_OPENS[1][0])) / 2
HALF_Y = 40             # height of the halves on the limb
SY = HALF_Y - SCISSOR2_LAID[1] * S
TIP = CUT_X - CUT_PIVOT_X * 2 * CUT_W - (SX + SCISSOR2_OPENS[1][0] * S)  # blade tip from the ring, once opened
HALF = (TIP + 25, 44)   # a half lying on the limb: its ring round the pivot, the blade to the tip

# ---- camera and cotton ----
C = 0.75
CAMERA_HOME, CAMERA_LAID = (247, 110), (11, 654)  # in CameraPlace: in the tray, laid beside the cut
CX, CY = CAMERA_AT[0] - CAMERA_HOME[0] * C, CAMERA_AT[1] - CAMERA_HOME[1] * C
CAMERA = (96, 80)
CT = 0.6
COTTON_HOME = (-221, 60)  # in CottonPlace
CTX, CTY = COTTON_AT[0] - COTTON_HOME[0] * CT, COTTON_AT[1] - COTTON_HOME[1] * CT
COTTON = (96, 96)

# ---- needle and stitches ----
NEEDLE_WAIT, NEEDLE_IN = (0, -900), (0, -664.88)  # in NeedlePlace: under the trolley, slid in (its home)
# Each stitch target's places: where it lays the needle, the path the needle saws along (NeedlePlace
# units) and where the circle hint shows next (StitchSpots units; after the last none).
STITCHES = [
    ((-127, 308), (-127, 308), (27, 308), (-10, 113)),
    ((-128, 150), (-131, 146), (31, 146), (-9, -15)),
    ((-128, 150), (-130, 6), (35, 6), (-9, -152)),
    ((-128, 150), (-126, -129), (64, -129), None),
]
REST_Y, STITCH1_Y = -295, 195  # the needle's pivot at rest and at the first stitch
N = (STITCH1_Y - REST_Y) / (STITCHES[0][1][1] - NEEDLE_IN[1])
NX, NY = arrow_x(HINT_X["needle"]), REST_Y - NEEDLE_IN[1] * N
NEEDLE = (110, 64)      # tip at the left end, 55 left of the pivot; the thread curls above
STITCH_ROWS = [NY + saw_from[1] * N for _, saw_from, _, _ in STITCHES]
CIRCLE_X, CIRCLE_Y = CUT_X - STITCHES[0][3][0] * N, (STITCH_ROWS[1] - STITCHES[0][3][1] * N) - 3.5

# ---- the limb ----
LIMB = (CUT_X - 75, -140, CUT_X + 135, 485)  # left, bottom, right, top: to the top of the tallest screen
LIMB_C = ((LIMB[0] + LIMB[2]) / 2, (LIMB[1] + LIMB[3]) / 2)
LIMB_SIZE = (LIMB[2] - LIMB[0], LIMB[3] - LIMB[1])
GRAZE = (90, 353)
GRAZE_C = (CUT_X, 245 - GRAZE[1] / 2)

# ---- the trolley: over the needle's waiting place and down past the bottom of the tallest screen ----
TRAY_BOX = (-385, -485, 135, -200)

# ---- bone view ----
T = 0.75
TX, TY = -120, 38
XRAY = (-200, -255, 130, 600)  # the x-ray limb, in the bone view's units
CLAMP_HOME = (-131, -417)  # the clamp in the tray
DROPPER_LAID = (9, 271)    # where dropperCollide hangs the dropper, over the wound
DROPPER_HOME = (120, -417)  # the dropper bottle in the tray, and the dropper taken from it
JAW = 80                # from the clamp's pivot (its hinge) to its jaws
CLAMP = (80, 190)       # jaws 80 above the pivot, rings 110 below
DROPPER = (60, 194)     # tip 125 below the pivot, the bulb on top
# Each bone: its picture's box (left, bottom, right, top) at rotation 0, the clamp's snap pivot (which
# the bone turns about), the turn the clamp makes (the bone starts turned by as much), the box round
# the picture that takes the clamp (the clamp's pivot, under the finger, in it), the clamp's angle
# when it snaps on (its field clampAngle), and where the circle hint goes once it is set (nextHintAt: on
# the next piece, after the last on DROPPER_CIRCLE). The boxes turn with their
# pieces; the ones of pieces that follow each other stay apart by more than the clamp's own area, and no
# box holds a place where the clamp is snapped for another piece: from there it would take the next piece
# at once.
DROPPER_CIRCLE = (7, 261)
LEG_BONES = [
    ((-110, 100, -40, 225), (-135, 70), 10, (-145, 100, -5, 280), 333, (-63, 37)),
    ((-110, -15, -40, 70), (-134, 33), 10, (-145, -15, -5, 55), 275, (-84, -69)),
    ((-110, -200, -40, -50), (-172, -57), 10, (-145, -240, -5, -50), 265, DROPPER_CIRCLE),
]
HAND_BONES = [
    ((-91, -5, -59, 120), (-98, -22), 10, (-118, -5, -32, 150), 355, (-70, -100)),
    ((-91, -150, -59, -30), (-88, -180), 9, (-118, -185, -57, -40), 359, (7, -98)),
    ((-31, -150, 1, -30), (-22, -178), -7, (-33, -185, 28, -30), 348, DROPPER_CIRCLE),
]
# Once the last piece is set, the arrow points at the dropper (the last piece's hint fields), still hidden.
DROPPER_HINT = {"hintAt": (DROPPER_HOME[0], -290), "hintFrom": (DROPPER_HOME[0], -290),
                "hintTo": (DROPPER_HOME[0], -270)}
CLAMP_AREA = 10         # the clamp's trigger round its pivot, in the bone view's units


def target(name, pos, area, size=None, image=None, **places):
    """A target area; `places` are its CollisionCheck's places (layAt, sawFrom, sawTo, nextHintAt)."""
    return obj(name, pos=pos, size=size or area, image=image, trigger={"size": list(area)},
               components=[comp("CollisionCheck", ThirdScreen="ThirdScreen", boneLeg="boneLeg",
                                boneHand="boneHand", **{k: list(v) for k, v in places.items() if v is not None})])


def place(name, origin, scale, children, parent_at=(0, 0)):
    """A tool's parent: its fixed places (in its own units) land where `origin` and `scale` put them."""
    return obj(name, pos=(origin[0] - parent_at[0], origin[1] - parent_at[1]), scale=scale, size=(0, 0),
               children=children)


def units(v, scale):
    return [round(x / scale, 3) for x in v]


def tool(name, anchored, size, sprite, scale, tag="NotMove", pivot=None, area=None, offset=None, on=True,
         events=DRAG, extra=None):
    """A tool drawn `size` canvas units big under a parent of `scale`; its trigger is its picture unless
    `area` (canvas units, round the pivot moved by `offset`) says otherwise."""
    sz = units(size, scale)
    px, py = pivot or (0.5, 0.5)
    if area is None:
        area, offset = size, ((0.5 - px) * size[0], (0.5 - py) * size[1])
    trig = {"size": units(area, scale), "body": True}
    if offset:
        trig["offset"] = units(offset, scale)
    return obj(name, anchored=anchored, size=sz, pivot=pivot, tag=tag, touch=TOUCH, image=img(sprite, on=on),
               trigger=trig, events=events, components=extra)


def patient(n):
    return obj(f"Character{n}", pos=(400, -30), size=(260, 470), active=False,
               image=img(f"{G2}/character_{n}/body", raycast=False),
               children=[obj("Face", pos=(0, 154.6), size=(185.5, 185.5),
                             image=img(f"{G2}/character_{n}/face", raycast=False))])


def looks(name, prefix, at, size):
    """The six pictures of a limb, one per patient and ailment; PatientLook shows the one treated."""
    names = [f"{prefix}{p}{'Leg' if a == 1 else 'Hand'}" for p in (1, 2, 3) for a in (1, 2)]
    return obj(name, pos=at, size=(0, 0), components=[comp("PatientLook", byPatientAndAilment=names)],
               children=[obj(n, size=size, active=False,
                             image=img(f"{G2}/{prefix.lower()}/{n[len(prefix) + 1:].lower()}_{n[len(prefix)]}",
                                       raycast=False)) for n in names])


def bone_set(name, kind, bones):
    """The three pieces of a set. A piece's pivot is the clamp's snap pivot (its rectangle lies off it),
    so the clamp and the piece turn about one point; it starts turned as far as the clamp will turn it."""
    children = []
    for i, (box, pivot, turn, area, clamp_angle, next_circle) in enumerate(bones):
        w, h = box[2] - box[0], box[3] - box[1]
        piv = ((pivot[0] - box[0]) / w, (pivot[1] - box[1]) / h)
        centre = ((area[0] + area[2]) / 2 - pivot[0], (area[1] + area[3]) / 2 - pivot[1])
        children.append(obj(
            f"bone{i + 1}", pos=pivot, size=(w, h), pivot=[round(v, 4) for v in piv], rot=turn,
            image=img(f"{G2}/bones/{kind}_{i + 1}", raycast=False),
            trigger={"size": [area[2] - area[0], area[3] - area[1]], "offset": [round(v, 3) for v in centre]},
            components=[comp("CollisionCheck", ThirdScreen="ThirdScreen", boneLeg="boneLeg", boneHand="boneHand",
                             clampAngle=clamp_angle, nextHintAt=list(next_circle),
                             **({k: list(v) for k, v in DROPPER_HINT.items()} if i == len(bones) - 1 else {}))]))
    # The clamp's jaws at the first piece: 80 units from the snap pivot along the snap angle.
    a = math.radians(bones[0][4])
    jaws = (bones[0][1][0] - math.sin(a) * JAW, bones[0][1][1] + math.cos(a) * JAW)
    children.append(obj("circleHint3", anchored=[round(v, 2) for v in jaws], size=(120, 120),
                        image=img(f"{G2}/circle", raycast=False)))
    return obj(name, active=False, size=(0, 0), children=children)


def wound_view():
    limb_box = {"pos": LIMB_C, "area": LIMB_SIZE}
    bands = [LIMB[3]] + [(a + b) / 2 for a, b in zip(STITCH_ROWS, STITCH_ROWS[1:])] + [LIMB[1]]
    return [
        looks("Limb", "Limb", LIMB_C, LIMB_SIZE),
        obj("Wound", pos=GRAZE_C, size=GRAZE, image=img(f"{G2}/wound", raycast=False)),
        target("oitment", GRAZE_C, (16, GRAZE[1] - 24), size=GRAZE,
               image=img(f"{G2}/oitment", on=False, raycast=False), **hint_places("knife")),
        obj("cut", pos=(CUT_X, CUT_TOP), size=(CUT_W, CUT_H), pivot=(round(CUT_PIVOT_X, 4), 1), scale=(0.33, 0, 1),
            image=img(f"{G2}/cut", raycast=False)),
        *[obj(f"Stich{i}", pos=GRAZE_C, size=GRAZE, image=img(f"{G2}/stitch_{i}", on=False, raycast=False))
          for i in range(1, 5)],
        target("knifeCollider", limb_box["pos"], limb_box["area"], layAt=KNIFE_LAID),
        target("scissor2Collider", limb_box["pos"], limb_box["area"], layAt=SCISSOR2_LAID, **hint_places("scissors")),
        target("scissor1Collider", limb_box["pos"], limb_box["area"], layAt=SCISSOR1_LAID, openFrom=SCISSOR1_OPENS[0],
               openTo=SCISSOR1_OPENS[1], otherHalfFrom=SCISSOR2_OPENS[0], otherHalfTo=SCISSOR2_OPENS[1],
               **hint_places("camera")),
        target("cameraCollider", limb_box["pos"], limb_box["area"], layAt=CAMERA_LAID, **hint_places("needle")),
        *[target(f"stichCollider{i + 1}", (LIMB_C[0], (bands[i] + bands[i + 1]) / 2),
                 (LIMB_SIZE[0], bands[i] - bands[i + 1]), layAt=laid, sawFrom=saw_from, sawTo=saw_to,
                 nextHintAt=next_hint)
          for i, (laid, saw_from, saw_to, next_hint) in enumerate(STITCHES)],
        hint("AppliedHint", GRAZE_C, f"{G2}/applied_hint", on=False, size=(140, 380)),
        hint("AppliedHint2", GRAZE_C, f"{G2}/applied_hint", on=False, size=(140, 380)),
        hint("hintKnife", (CUT_X, CUT_TOP - 155), f"{G2}/knife_hint", on=False, size=(40, 300)),
        hint("hint", GRAZE_C, f"{G2}/circle", on=False),
        # Shown while the cotton is held: a hand rubbing across the graze.
        hint("pointHand", (CUT_X + 40, 60), f"{G2}/hand", on=False, size=(90, 90),
             tween=tween_pos((CUT_X - 40, 60), (CUT_X + 40, 60), duration=0.45)),
        place("StitchSpots", (CIRCLE_X, CIRCLE_Y), N, [
            obj("circleHint", anchored=(STITCHES[0][3][0], round((STITCH1_Y - CIRCLE_Y) / N, 2)), size=units((80, 80), N),
                image=img(f"{G2}/circle", on=False, raycast=False))]),
        place("NeedlePlace", (NX, NY), N, [
            obj("needle", anchored=NEEDLE_WAIT, size=units(NEEDLE, N), pivot=(0.5, 0.25), tag="Untagged", touch=TOUCH,
                image=img(f"{G2}/needle"), trigger={"size": units((50, 10), N), "body": True}, events=DRAG,
                components=[tween_pos(NEEDLE_WAIT, NEEDLE_IN, duration=1, style="once", enabled=False,
                                      easing="easeOut")])]),
    ]


def tray():
    at = ((TRAY_BOX[0] + TRAY_BOX[2]) / 2, (TRAY_BOX[1] + TRAY_BOX[3]) / 2)
    size = (TRAY_BOX[2] - TRAY_BOX[0], TRAY_BOX[3] - TRAY_BOX[1])
    icon = [round((SCISSORS_AT[0] - SX) / S, 3), round((SCISSORS_AT[1] - SY) / S, 3)]
    half_pivot = 25 / HALF[0]
    half_trigger = {"size": units(HALF, S), "body": True}

    def half(name, sprite, pivot_x, tag):
        trig = dict(half_trigger, offset=units(((0.5 - pivot_x) * HALF[0], 0), S))
        return obj(name, anchored=icon, size=units(HALF, S), pivot=(round(pivot_x, 4), 0.5), tag=tag,
                   image=img(sprite, on=False, raycast=False), trigger=trig,
                   components=[tween_pos((0, 0), (0, 0), duration=1.2, style="once", enabled=False,
                                         easing="expoOut")])

    return obj("trayItems", pos=at, size=size, image=img(f"{G2}/tray"), children=[
        place("CottonPlace", (CTX, CTY), CT, [
            tool("trayCotton", COTTON_HOME, COTTON, f"{G2}/cotton", CT, tag="Untagged", area=(20, 20))],
            parent_at=at),
        place("KnifePlace", (KX, KY), K, [
            tool("trayKnife", KNIFE_HOME, KNIFE, f"{G2}/knife", K, pivot=(0.5, 0.6))], parent_at=at),
        place("ScissorPlace", (SX, SY), S, [
            tool("trayScissor2", icon, (100, 110), f"{G2}/scissor_left_icon", S),
            half("scissor2", f"{G2}/scissor_left", half_pivot, "Untagged"),
            # The second half waits hidden in the first half's place: laying the first half shows it there,
            # under the tool hint that still points at that place.
            tool("trayScissor1", icon, (100, 110), f"{G2}/scissor_right_icon", S, on=False),
            half("scissor1", f"{G2}/scissor_right", 1 - half_pivot, "NotMove"),
        ], parent_at=at),
        place("CameraPlace", (CX, CY), C, [
            tool("trayCamera", CAMERA_HOME, CAMERA, f"{G2}/camera", C)], parent_at=at),
    ])


def bone_view():
    def tu(v):  # canvas size to the bone view's units
        return units(v, T)

    xray_c = ((XRAY[0] + XRAY[2]) / 2, (XRAY[1] + XRAY[3]) / 2)
    xray_size = (XRAY[2] - XRAY[0], XRAY[3] - XRAY[1])
    drop_area = (-200, -250, 130, 560)
    return obj("ThirdScreen", active=False, pos=(TX, TY), scale=T, size=(0, 0), children=[
        looks("XrayLook", "Xray", xray_c, xray_size),
        bone_set("boneLeg", "leg", LEG_BONES),
        bone_set("boneHand", "hand", HAND_BONES),
        # The drape over the top of the limb; the code gives it the picture of the ailment's limb.
        obj("Coverleg", pos=(-35, 465), size=(360, 290), image=img(f"{G2}/gameplay_2/covered_leg1", raycast=False)),
        target("dropperCollide", ((drop_area[0] + drop_area[2]) / 2, (drop_area[1] + drop_area[3]) / 2),
               (drop_area[2] - drop_area[0], drop_area[3] - drop_area[1]), layAt=DROPPER_LAID),
        obj("drop", pos=(8, 146), size=tu((22, 30)), image=img(f"{G2}/drop", on=False, raycast=False)),
        hint("ToolHint2", (-131, -305), f"{G2}/arrow", size=tu((40, 46)),
             tween=tween_pos((-131, -330), (-131, -305))),
        tool("Tool1clamp", CLAMP_HOME, (CLAMP[0] * T, CLAMP[1] * T), f"{G2}/clamp", T,
             tag="Untagged", pivot=(0.5, 110 / 190), area=(CLAMP_AREA * T, CLAMP_AREA * T), offset=(0, 0)),
        tool("dropperTray", DROPPER_HOME, (68, 135), f"{G2}/dropper_bottle", T),
        obj("dropperbottleOpen", pos=DROPPER_HOME, size=tu((68, 135)),
            image=img(f"{G2}/dropper_open", on=False, raycast=False)),
        obj("dropper", anchored=DROPPER_HOME, size=list(DROPPER), pivot=(0.5, round(125 / DROPPER[1], 4)),
            tag="Untagged", touch=TOUCH, image=img(f"{G2}/dropper", on=False),
            trigger={"size": list(DROPPER), "body": True, "offset": [0, round(DROPPER[1] / 2 - 125, 3)]},
            events={"pointerDown": [call("TouchTools.dropperPointerDown", GM)]}),
    ])


def scene():
    tool_hint = place("ToolHints", (HX, HY), H, [
        obj("ToolHint", pos=(round((COTTON_AT[0] - HX) / H, 3), HINT_TOP), size=units((48, 56), H), pivot=(0.5, 0),
            image=img(f"{G2}/arrow", raycast=False),
            components=[tween_pos((round((COTTON_AT[0] - HX) / H, 3), HINT_LOW),
                                  (round((COTTON_AT[0] - HX) / H, 3), HINT_TOP))])])
    stage = obj("Stage", size=(0, 0), children=[
        patient(1), patient(2), patient(3),
        *wound_view(),
        tray(),
        tool_hint,
        obj("BoneTreatmentBg", size=(1820, 1000), image=img(f"{G2}/bone_bg", on=False)),
        bone_view(),
    ])
    root = canvas([
        backdrop("Bg", f"{G2}/bg"),
        stage,
        *treatment_controls(obj("NextGameplay2", pos=(-90, -80), size=(120, 120), touch=TOUCH,
                                image=img(f"{G2}/next_button", on=False),
                                button={"onClick": [call("TouchTools.NextButtonClick", GM)]})),
        guide("Guide", WOUND_STEPS),
    ])
    sounds = sound_effects()
    manager = obj(GM, components=[
        comp("TouchTools", ThirdScreen="ThirdScreen",
             **{k: list(v) for k, v in hint_places("scissors", prefix="cutHint").items()}),
        comp("CharacterAnimInGameplay", character=["Character1", "Character2", "Character3"]),
    ])
    return rounded([root, sounds, manager])


def rounded(v):
    """Places worked out above, written with at most four decimals."""
    if isinstance(v, float):
        return round(v, 4) + 0.0
    if isinstance(v, dict):
        return {k: rounded(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [rounded(x) for x in v]
    return v


if __name__ == "__main__":
    main("GamePlay2", scene)
