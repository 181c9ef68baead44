#!/usr/bin/env python3
"""Writes data/scenes/GamePlay3.json, the dressing screen.

Layout: the canvas is 1280 x 720 units. The treatment lives under "Stage", scaled 0.5, so stage units run
x -1280..1280 and y -720..720 (canvas = stage / 2).

The patient: "FinalCharacter1".."FinalCharacter3" share one place and pose and only the chosen one is shown.
Each is the whole baby, head included, drawn in a 420 x 780 box (tools/art: the head's 300 x 300 box at
(60, 0) of it), shown at PX stage units per unit of that box; `art(x, y)` is a point of that box in the
patient's own units. Over its head lie, in this order, its closed eyes "FinalEyesN" (the first child: the
whole head with the eyes shut, which the blinking switches on for 0.3 s) and its face "CharacterN", the
lower part of the head (cheeks, nose and mouth, below the eyes, so the closed eyes show above it), whose
sprite changes with the mood, always from the Surgery1 folder. The patient stands so that its right hand is
at canvas (134, -194), where the hand bandage's stars are shown; the leg wound is on its left shin, where
"StarParticles" rests, since the leg's steps play the stars where they are.

Each limb has a group that holds its wound, its shown bandage, its target hint, its target area and its
clip in hand; the group stands so that the clip's place from the clip's step (leg (-91, -471.07), hand
(142, -321.6)) falls on the bandage. Both clips in hand rest, hidden, on the tray clip. The tray
("trayItems") sits at stage (-800, 0): the bandage's place (-125, -530) and the clip's (106, -480), with the
tool hint above the tool to take next (for the clip at (106, -354), bobbing down to -374). The groups come
after the patients and the tray after the groups, so a tool in hand is drawn over the patient.

The game-complete control is inactive in the data. Laying the clip activates the celebration, whose ticker
shows the control 2.25 s later: after the treatment has been counted, 2 s after the clip, and not before.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import call, comp, img, main, obj  # noqa: E402
from screen_kit import DRAG, DRESSING_STEPS, GM, backdrop, canvas, guide, hint, sound_effects, ticker, \
    treatment_controls, tween_pos, tween_rot, tween_scale  # noqa: E402

ART = "Pelu_UI/5-GamePlay_3"
PX = 1.24  # stage units per unit of the patient's drawing box
BOX = (420, 780)


def art(x, y):
    """A point of the patient's drawing box (y down from its top) in the patient's own units."""
    return ((x - BOX[0] / 2) * PX, (BOX[1] / 2 - y) * PX)


def plus(a, b):
    return (round(a[0] + b[0], 2), round(a[1] + b[1], 2))


def minus(a, b):
    return (round(a[0] - b[0], 2), round(a[1] - b[1], 2))


HAND_WOUND = (268, -388)  # stage: canvas (134, -194)
PATIENT_AT = minus(HAND_WOUND, art(375.4, 510.2))  # the right hand's centre in the drawing
LEG_WOUND = plus(PATIENT_AT, art(150, 676))  # the left shin
HEAD = (60, 0, 300)  # the head's box in the drawing: left, top, side
FACE = (62, 188, 176, 82.5)  # the face strip in the head's box: left, top, width, height
LEG_CLIP, HAND_CLIP = (-91, -471.07), (142, -321.6)  # the clip's places from its step, in its group
LEG_GROUP = minus(plus(LEG_WOUND, (22, 0)), LEG_CLIP)  # the clip on the bandage, a little to its side
HAND_GROUP = minus(plus(HAND_WOUND, (10, 0)), HAND_CLIP)
TRAY = (-800, 0)
TRAY_CLIP = (106, -480)  # in the tray
CLIP = (56, 112)
COMPLETE_AFTER = 2.25  # seconds after the clip: the treatment is counted at 2 s


def local(stage_point, group):
    return minus(stage_point, group)


def tray_clip_in(group):
    return local(plus(TRAY, TRAY_CLIP), group)


def in_head(x, y, w, h):
    """A box of the head's drawing as (centre, size) in the patient's units."""
    left, top, _ = HEAD
    c = art(left + x + w / 2, top + y + h / 2)
    return (round(c[0], 2), round(c[1], 2)), (round(w * PX, 2), round(h * PX, 2))


def patient(n):
    eyes_at, eyes_size = in_head(0, 0, HEAD[2], HEAD[2])
    face_at, face_size = in_head(*FACE)
    return obj(f"FinalCharacter{n}", pos=PATIENT_AT, size=(BOX[0] * PX, BOX[1] * PX), active=False,
               image=img(f"{ART}/character_{n}/body", raycast=False),
               children=[
                   obj(f"FinalEyes{n}", pos=eyes_at, size=eyes_size,
                       image=img(f"{ART}/Surgery1/character_{n}/char_{n}_closed", on=False, raycast=False)),
                   obj(f"Character{n}", pos=face_at, size=face_size,
                       image=img(f"{ART}/Surgery1/character_{n}/char_{n}_normal", raycast=False)),
               ])


def limb(kind, group_name, group, wound_at, wound_size, area_size, wound, bandage, applied, area, clip):
    """The wound, the bandage shown on it, the hint of where the tool goes, the target area (its trigger
    off until the patient's screen start enables that of the ailment; a little larger than the wound, for
    small fingers) and the clip in hand."""
    at = local(wound_at, group)
    (w, h), (aw, ah) = wound_size, area_size
    return obj(group_name, pos=group, children=[
        obj(wound, pos=at, size=(w, h), image=img(f"{ART}/wound_{kind}", on=False, raycast=False)),
        obj(bandage, pos=at, size=(w + 30, h + 40), image=img(f"{ART}/{kind}_bandage", on=False, raycast=False)),
        hint(applied, at, f"{ART}/applied_hint", on=False, size=(aw + 40, aw + 40)),
        obj(area, pos=at, size=(aw, ah), trigger={"size": [aw, ah], "on": False},
            components=[comp("collisionDetect", particlesEmit="Celebration")]),
        obj(clip, anchored=tray_clip_in(group), size=CLIP, image=img(f"{ART}/clip", on=False, raycast=False),
            trigger={"size": [CLIP[0] - 10, CLIP[1] - 20], "body": True}),
    ])


def game_complete_button():
    # Pops in from nothing when shown and then wiggles, so a child sees it.
    return obj("GameCompleteButton", active=False, pos=(470, -40), size=(200, 200), scale=(0, 0, 0), touch=110,
               image=img(f"{ART}/game_complete_button"),
               button={"onClick": [call("TouchTools.GameComplete", GM)]},
               components=[tween_scale((0, 0, 0), (1, 1, 1), duration=0.4, style="once", easing="bounceOut"),
                           tween_rot((0, 0, -6), (0, 0, 6), duration=0.6)])


def celebration():
    at = plus(PATIENT_AT, art(210, 150))  # round the head
    return obj("Celebration", active=False, pos=(at[0] / 2, at[1] / 2), size=(10, 10),
               particles={"lifetime": 2, "count": 40, "playOnAwake": True},
               components=[ticker([{"activate": "GameCompleteButton"}], first=COMPLETE_AFTER, count=1)])


def scene():
    tray = obj("trayItems", pos=TRAY, children=[
        obj("bandageMove", anchored=(-125, -530), size=(200, 130), tag="Untagged", image=img(f"{ART}/bandage"),
            trigger={"size": [140, 90], "body": True}, events=DRAG),
        obj("legClip", anchored=TRAY_CLIP, size=CLIP, tag="NotMove", image=img(f"{ART}/clip"), events=DRAG),
        hint("ToolHint", (-125, -400), f"{ART}/arrow", tween=tween_pos((-125, -400), (-125, -420))),
    ])
    stage = obj("Stage", scale=0.5, size=(2560, 1440), children=[
        patient(1), patient(2), patient(3),
        obj("TrayBg", pos=(-810, -500), size=(640, 340), image=img(f"{ART}/tray", raycast=False)),
        limb("leg", "LegDressing", LEG_GROUP, LEG_WOUND, (80, 110), (150, 170), "Wound1", "legBandage",
             "AppliedHint", "legColl", "ClipMove1"),
        limb("hand", "HandDressing", HAND_GROUP, HAND_WOUND, (70, 60), (140, 120), "Wound2", "HandBandage",
             "AppliedHint2", "HandCollider", "ClipMove2"),
        tray,
    ])
    controls = treatment_controls(game_complete_button(), next_at_corner=False)
    for o in controls:
        if o["name"] == "StarParticles":  # resting on the leg wound: the leg's steps play them where they are
            o["pos"] = [LEG_WOUND[0] / 2, LEG_WOUND[1] / 2]
    root = canvas([
        backdrop("Bg", f"{ART}/bg"),
        stage,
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
