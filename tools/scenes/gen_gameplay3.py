#!/usr/bin/env python3
"""Writes data/scenes/GamePlay3.json, the dressing screen.

Layout, in canvas units (the design area is 1280 x 720 round the origin; every object here lies in it):

The patient stands on the floor just right of the middle, head to toe in view (its hair below the top
centre, where the banner goes; its feet above the bottom edge), in "Patient", a group scaled K whose
units are those of the patient's 500 x 780 picture (tools/art/lib/gameplay3.mjs: P.body's box at
BODY_AT, its head's 300 x 300 box at (100, 0), both arms 26 degrees out so the sore hand is clear of the
body). `box(x, y)` is a point of that picture in the group's units. "FinalCharacter1".."FinalCharacter3"
are the three patients in one place and pose, only the chosen one shown; each is its picture, and over
its head lie its closed eyes "FinalEyesN" (the first child: the whole head with the eyes shut, which the
blinking shows for 0.3 s) and its face "CharacterN" (the strip below the eyes: cheeks, nose and mouth,
whose sprite changes with the mood, always from the Surgery1 folder).

The sore limbs are the patient's left lower leg (ailment 1) and left hand (ailment 2), on the right as
seen, as on the check-up: drawn as the picture's right limbs, with "Patient" mirrored (MIRROR). Each patient has them as pictures of their own, laid over the same limbs of its picture
without a seam: "FinalLowerLegN" (from below the romper's hem to the sole) and "FinalForearmN" (the forearm
from below the elbow, and the hand; turned with the arm). Each limb has a group in "Patient" with its wound, the bandage shown round it, the glow that shows
where the tool goes, the target area and the clip in hand; the leg's group is upright, the hand's turned
with the arm, so the hand's pictures lie along the arm. Each group stands so that the clip's place from
the clip's step (LEG_CLIP_PLACE, HAND_CLIP_PLACE) falls on the front of the bandage round that limb.
A target area covers its limb's picture and TARGET_MARGIN round it, so a tool let go anywhere on the drawn
limb arrives. Both clips in hand wait, hidden, on the tray clip.

The tray lies on the floor at the lower left. "trayItems" is scaled TRAY_SCALE, so its units are the
tools' own places: the bandage at BANDAGE, the clip at TRAY_CLIP; each takes presses over TOUCH x
TOUCH canvas units round its centre and the two areas are well apart. "ToolHint" points down at the tool
to take next from above it (for the clip at CLIP_HINT, bobbing down HINT_BOB), clear of its picture.
The tray's picture comes before the patient and its tools after it, so the bandage in hand passes over
both, and the clip in hand (in its limb's group) over the tray.

The star particles sit in "Stars", a group placed so that the hand bandage's place for them (STARS_AT)
is the right hand; they rest on the leg wound, where the leg's steps play them. The game-complete control
is inactive in the data and shows on the right, beside the patient and below the top controls. Laying the
clip activates the celebration round the head, whose ticker shows the control 2.25 s later: after the
treatment has been counted, 2 s after the clip, and not before.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import call, comp, img, main, obj  # noqa: E402
from screen_kit import DRAG, DRESSING_STEPS, GM, TOUCH, backdrop, canvas, guide, hint, sound_effects, ticker, \
    treatment_controls, tween_pos, tween_rot, tween_scale  # noqa: E402

ART = "Pelu_UI/5-GamePlay_3"

# ---- the patient's picture (tools/art/lib/gameplay3.mjs), in its own units, y down from its top ----
BOX = (500, 780)
BODY_AT = (40, 20)
HEAD = (100, 0, 300)  # the head's box: left, top, side
FACE = (62, 188, 176, 82.5)  # the face strip in the head's box: left, top, width, height
SHOULDER = (BODY_AT[0] + 92, BODY_AT[1] + 300)  # the right arm's shoulder (the left of the picture)
ARM = 26  # degrees the right arm leans out from straight down (P.body's 14 and the art's ARM_OUT)
# The sore limbs' own pictures: the right lower leg in the picture (left, top, width, height), from below
# the romper's hem to the sole, and the right forearm and hand in the arm's upright frame.
LOWER_LEG = (BODY_AT[0] + 88, BODY_AT[1] + 614, 104, 132)
FOREARM = (-42, 96, 84, 142)
SHIN = (BODY_AT[0] + 150, 680)  # the middle of the shin, where the wound is
HAND = (0, 196)  # the hand's middle on the arm; the fist is 80 across

# ---- the screen, in canvas units ----
K = 0.845  # canvas units per unit of the patient's picture
# "Patient" is mirrored (x scale -K): the sore limbs drawn on the picture's left come out on the right as
# seen, where the check-up has them too, so the limb treated there is the one dressed here. Under the
# mirrored group a turn is written the other way round (the engine composes a turn after the parents'
# scale), so the hand's pieces turn by +ARM to lie along the arm.
MIRROR = -1
PATIENT = (60, 298 - BOX[1] / 2 * K)  # the picture's middle: its top (the head's) at 298, its soles at -348
TRAY = (-370, 169)
TRAY_SCALE = 0.8
BANDAGE, TRAY_CLIP = (-125, -530), (106, -510)  # in the tray
BANDAGE_SIZE, CLIP_SIZE = (212, 138), (62, 125)  # in the tray: 170 x 110 and 50 x 100 canvas units
ARROW = 100  # the tool hint's size in the tray
HINT_BOB = 20  # how far the tool hint bobs down
# Where the bandage's step (its targets' hintAt, hintFrom, hintTo) puts the hint: over the clip, above it
# so that the arrow's foot clears it.
CLIP_HINT = (TRAY_CLIP[0], -354)
CLIP_HINT_PLACES = {"hintAt": CLIP_HINT, "hintFrom": CLIP_HINT, "hintTo": (CLIP_HINT[0], CLIP_HINT[1] - HINT_BOB)}
COMPLETE_AT = (470, -20)
COMPLETE_AFTER = 2.25  # seconds after the clip: the treatment is counted at 2 s


def r2(p):
    return (round(p[0], 2), round(p[1], 2))


def plus(a, b):
    return (a[0] + b[0], a[1] + b[1])


def minus(a, b):
    return (a[0] - b[0], a[1] - b[1])


def turn(p, deg):
    """A point turned about the origin, anticlockwise by `deg` degrees (y up)."""
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c)


def box(x, y):
    """A point of the patient's picture (y down from its top) in "Patient"'s units."""
    return (x - BOX[0] / 2, BOX[1] / 2 - y)


def on_canvas(p):
    """A point in "Patient"'s units on the canvas (the group is mirrored: see MIRROR)."""
    return (PATIENT[0] + p[0] * K * MIRROR, PATIENT[1] + p[1] * K)


def from_canvas(p):
    return ((p[0] - PATIENT[0]) / (K * MIRROR), (p[1] - PATIENT[1]) / K)


def arm(ax, ay):
    """A point of the right arm, `ay` down along it from the shoulder and `ax` across it, in the arm's
    own upright frame (the picture's units), as a point of "Patient"."""
    return plus(box(*SHOULDER), turn((ax, -ay), -ARM))


def in_tray(x, y):
    return (TRAY[0] + x * TRAY_SCALE, TRAY[1] + y * TRAY_SCALE)


# Each limb's group stands in "Patient" so that the clip's place from its step lies on the bandage.
# the clip's places from its step (its target's clipAt; the hand's clip also goes 5 units nearer)
LEG_CLIP_PLACE, HAND_CLIP_PLACE = (-91, -471.07), (142, -321.6)
HAND_CLIP_DEPTH = -5
LEG_CLIP = box(SHIN[0] + 16, SHIN[1])  # on the bandage's front, by its loose end
LEG_GROUP = minus(LEG_CLIP, LEG_CLIP_PLACE)
HAND_CLIP_ON_ARM = (14, 190)  # on the bandage, over the back of the hand
HAND_GROUP = minus(arm(*HAND_CLIP_ON_ARM), turn(HAND_CLIP_PLACE, -ARM))
STARS_AT = (134, -194)  # the hand bandage's place for the stars (its target's starsAt)


def leg_local(p):
    return r2(minus(p, LEG_GROUP))


def hand_local(ax, ay):
    return r2(turn(minus(arm(ax, ay), HAND_GROUP), ARM))


def clip_rest(local):
    """The tray clip's place, in a limb group's frame: where its clip in hand waits."""
    return local(from_canvas(in_tray(*TRAY_CLIP)))


def in_head(x, y, w, h):
    """A box of the head's drawing as (centre, size) in "Patient"'s units."""
    left, top, _ = HEAD
    return r2(box(left + x + w / 2, top + y + h / 2)), (w, h)


def middle_of(rect):
    left, top, w, h = rect
    return (left + w / 2, top + h / 2), (w, h)


LEG_AT, LEG_SIZE = middle_of(LOWER_LEG)  # in the picture
FOREARM_AT, FOREARM_SIZE = middle_of(FOREARM)  # on the arm
TARGET_MARGIN = 10  # a target area reaches this far round its limb's picture


def patient(n):
    eyes_at, eyes_size = in_head(0, 0, HEAD[2], HEAD[2])
    face_at, face_size = in_head(*FACE)
    return obj(f"FinalCharacter{n}", size=BOX, active=False, image=img(f"{ART}/character_{n}/body", raycast=False),
               children=[
                   obj(f"FinalEyes{n}", pos=eyes_at, size=eyes_size,
                       image=img(f"{ART}/Surgery1/character_{n}/char_{n}_closed", on=False, raycast=False)),
                   obj(f"Character{n}", pos=face_at, size=face_size,
                       image=img(f"{ART}/Surgery1/character_{n}/char_{n}_normal", raycast=False)),
                   obj(f"FinalLowerLeg{n}", pos=r2(box(*LEG_AT)), size=LEG_SIZE,
                       image=img(f"{ART}/character_{n}/lower_leg", raycast=False)),
                   obj(f"FinalForearm{n}", pos=r2(arm(*FOREARM_AT)), rot=-ARM * MIRROR, size=FOREARM_SIZE,
                       image=img(f"{ART}/character_{n}/forearm", raycast=False)),
               ])


def clip_in_hand(name, rest, size):
    return obj(name, anchored=rest, size=size, image=img(f"{ART}/clip", on=False, raycast=False),
               trigger={"size": [size[0], size[1] * 0.8], "body": True})


def limb_pieces(kind, names, wound, bandage, limb, **places):
    """The wound, the bandage shown round it, the glow of where the tool goes and the target area (its
    trigger off until the screen's start enables that of the ailment, and covering the limb's picture),
    the first two as (place, size), `limb` the limb picture's; `places` are the target's (clipAt, starsAt)."""
    wound_name, bandage_name, glow_name, area_name = names
    at, (w, h) = limb
    area = (w + 2 * TARGET_MARGIN, h + 2 * TARGET_MARGIN)
    return [
        obj(wound_name, pos=wound[0], size=wound[1], image=img(f"{ART}/wound_{kind}", on=False, raycast=False)),
        obj(bandage_name, pos=bandage[0], size=bandage[1], image=img(f"{ART}/{kind}_bandage", on=False,
                                                                     raycast=False)),
        hint(glow_name, at, f"{ART}/applied_hint", on=False, size=(w + 90, h + 80)),
        obj(area_name, pos=at, size=area, trigger={"size": list(area), "on": False},
            components=[comp("collisionDetect", particlesEmit="Celebration", **{k: list(v) for k, v in places.items()})]),
    ]


def leg_dressing():
    pieces = limb_pieces("leg", ("Wound1", "legBandage", "AppliedHint", "legColl"),
                         (leg_local(box(*SHIN)), (50, 62)),
                         (leg_local(box(*SHIN)), (84, 84)),
                         (leg_local(box(*LEG_AT)), LEG_SIZE), clipAt=LEG_CLIP_PLACE, **CLIP_HINT_PLACES)
    return obj("LegDressing", pos=r2(LEG_GROUP), children=[
        *pieces, clip_in_hand("ClipMove1", r2(clip_rest(leg_local)), (40, 80))])


def hand_dressing():
    pieces = limb_pieces("hand", ("Wound2", "HandBandage", "AppliedHint2", "HandCollider"),
                         (hand_local(*HAND), (50, 44)),
                         (hand_local(0, 194), (88, 90)),
                         (hand_local(*FOREARM_AT), FOREARM_SIZE),
                         clipAt=(*HAND_CLIP_PLACE, HAND_CLIP_DEPTH), starsAt=STARS_AT, **CLIP_HINT_PLACES)
    rest = clip_rest(lambda p: r2(turn(minus(p, HAND_GROUP), ARM)))
    return obj("HandDressing", pos=r2(HAND_GROUP), rot=-ARM * MIRROR, children=[
        *pieces, clip_in_hand("ClipMove2", rest, (40, 80))])


def tray():
    assert CLIP_HINT[1] - HINT_BOB - ARROW / 2 > TRAY_CLIP[1] + CLIP_SIZE[1] / 2
    bandage_hint = (BANDAGE[0], BANDAGE[1] + BANDAGE_SIZE[1] / 2 + ARROW / 2 + 30)
    return obj("trayItems", pos=TRAY, scale=TRAY_SCALE, children=[
        obj("bandageMove", anchored=BANDAGE, size=BANDAGE_SIZE, tag="Untagged", touch=TOUCH,
            image=img(f"{ART}/bandage"), trigger={"size": [90, 70], "body": True}, events=DRAG),
        obj("legClip", anchored=TRAY_CLIP, size=CLIP_SIZE, tag="NotMove", touch=TOUCH, image=img(f"{ART}/clip"),
            events=DRAG),
        hint("ToolHint", bandage_hint, f"{ART}/arrow", size=(ARROW, ARROW),
             tween=tween_pos(bandage_hint, minus(bandage_hint, (0, HINT_BOB)))),
    ])


def tray_picture():
    left = in_tray(BANDAGE[0] - BANDAGE_SIZE[0] / 2 - 40, 0)[0]
    right = in_tray(TRAY_CLIP[0] + CLIP_SIZE[0] / 2 + 50, 0)[0]
    middle = in_tray(0, (BANDAGE[1] + TRAY_CLIP[1]) / 2)[1]
    return obj("TrayBg", pos=r2(((left + right) / 2, middle - 8)), size=(round(right - left), 190),
               image=img(f"{ART}/tray", raycast=False))


def game_complete_button():
    # Pops in from nothing when shown and then wiggles, so a child sees it.
    return obj("GameCompleteButton", active=False, pos=COMPLETE_AT, size=(200, 200), scale=(0, 0, 0), touch=TOUCH,
               image=img(f"{ART}/game_complete_button"),
               button={"onClick": [call("TouchTools.GameComplete", GM)]},
               components=[tween_scale((0, 0, 0), (1, 1, 1), duration=0.4, style="once", easing="bounceOut"),
                           tween_rot((0, 0, -6), (0, 0, 6), duration=0.6)])


def celebration():
    at = on_canvas(box(HEAD[0] + HEAD[2] / 2, HEAD[1] + HEAD[2] / 2))
    return obj("Celebration", active=False, pos=r2(at), size=(10, 10),
               particles={"lifetime": 2, "count": 40, "playOnAwake": True},
               components=[ticker([{"activate": "GameCompleteButton"}], first=COMPLETE_AFTER, count=1)])


def stars(particles):
    """The star particles in a group that puts the hand bandage's place for them on the hand; they rest on
    the leg wound."""
    group = minus(on_canvas(arm(*HAND)), STARS_AT)
    particles["pos"] = list(r2(minus(on_canvas(box(*SHIN)), group)))
    return obj("Stars", pos=r2(group), children=[particles])


def scene():
    patients = obj("Patient", pos=r2(PATIENT), scale=[K * MIRROR, K], children=[
        patient(1), patient(2), patient(3), leg_dressing(), hand_dressing()])
    controls = [stars(o) if o["name"] == "StarParticles" else o
                for o in treatment_controls(game_complete_button(), next_at_corner=False)]
    root = canvas([
        backdrop("Bg", f"{ART}/bg"),
        tray_picture(),
        patients,
        tray(),
        celebration(),
        *controls,
        guide("Guide", DRESSING_STEPS),
    ])
    manager = obj(GM, components=[
        comp("TouchTools"),
        comp("CharacterAnimInFinalScreen", Surgery1Character=[f"FinalCharacter{n}" for n in (1, 2, 3)]),
    ])
    return [root, sound_effects(), manager]


if __name__ == "__main__":
    main("GamePlay3", scene)
