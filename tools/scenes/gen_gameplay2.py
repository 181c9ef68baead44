#!/usr/bin/env python3
"""Writes data/scenes/GamePlay2.json, the wound-surgery screen.

Layout: the canvas is 1280 x 720 units. Everything of the treatment lives under "Stage", scaled 0.5, so
stage units run x -1280..1280 and y -720..720. The tray ("trayItems") sits at stage (0, -354), so tray
places (y 60) line up with the tool hint's places (y -294). The cut runs down from stage (-73, 330): the
knife, parked at tray (-73, 1038) = stage (-73, 684), is 354 units long with its pivot at the top, so its
tip rests on the cut's start; each downward drag lowers it 3.4 and the cut (550 tall, pivot at the top)
grows 0.0062 of its height, so the incision grows under the blade. The stitch spots lie across the cut at
the needle's stitch heights (308, 146, 6, -129). The bone view ("ThirdScreen") is a panel of the stage.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import call, comp, img, main, obj  # noqa: E402
from screen_kit import (DRAG, GM, WOUND_STEPS, backdrop, canvas, guide, hint, sound_effects,  # noqa: E402
                        treatment_controls, tween_pos)

def target(name, pos, size, area, extra_fields=None, image=None):
    fields = {"ThirdScreen": "ThirdScreen", "boneLeg": "boneLeg", "boneHand": "boneHand"}
    if extra_fields:
        fields.update(extra_fields)
    return obj(name, pos=pos, size=size, image=image, trigger={"size": list(area)},
               components=[comp("CollisionCheck", **fields)])


def tool(name, anchored, size, sprite, tag="NotMove", area=None, offset=None, pivot=None, on=True, events=DRAG,
         extra=None):
    trig = {"size": list(area or (size[0] * 0.8, size[1] * 0.8)), "body": True}
    if offset:
        trig["offset"] = list(offset)
    return obj(name, anchored=anchored, size=size, pivot=pivot, tag=tag, image=img(sprite, on=on), trigger=trig,
               events=events, components=extra)


def patient(n):
    return obj(f"Character{n}", pos=(420, 120), size=(420, 760), active=False,
               image=img(f"Pelu_UI/4-GamePlay_2/character_{n}/body", raycast=False),
               children=[obj("Face", pos=(0, 250), size=(300, 300),
                             image=img(f"Pelu_UI/4-GamePlay_2/character_{n}/face", raycast=False))])


def bone_set(name, bones):
    return obj(name, active=False, children=[
        obj(f"bone{i + 1}", pos=pos, size=(150, 46), rot=rot, image=img(f"Pelu_UI/4-GamePlay_2/bones/bone{i + 1}",
                                                                       raycast=False),
            trigger={"size": [60, 30]},
            components=[comp("CollisionCheck", ThirdScreen="ThirdScreen", boneLeg="boneLeg", boneHand="boneHand")])
        for i, (pos, rot) in enumerate(bones)])


def scene():
    tray = obj("trayItems", pos=(0, -354), size=(1200, 260), image=img("Pelu_UI/4-GamePlay_2/tray", raycast=False),
               children=[
                   tool("trayCotton", (-221, 60), (110, 110), "Pelu_UI/4-GamePlay_2/cotton", tag="Untagged",
                        area=(60, 60)),
                   tool("trayKnife", (-58.24, 60), (60, 354), "Pelu_UI/4-GamePlay_2/knife", pivot=(0.5, 1),
                        area=(40, 354), offset=(0, -177)),
                   tool("trayScissor2", (75, 60), (100, 140), "Pelu_UI/4-GamePlay_2/scissor_left"),
                   obj("scissor2", anchored=(75, 60), size=(120, 240), pivot=(0.5, 0.28), tag="Untagged",
                       image=img("Pelu_UI/4-GamePlay_2/scissor_left", on=False, raycast=False),
                       trigger={"size": [80, 120], "body": True}),
                   # The second half waits hidden in the first half's place: laying the first half shows it
                   # there, under the tool hint that still points at that place.
                   tool("trayScissor1", (75, 60), (100, 140), "Pelu_UI/4-GamePlay_2/scissor_right", on=False),
                   obj("scissor1", anchored=(75, 60), size=(120, 240), pivot=(0.5, 0.28), tag="NotMove",
                       image=img("Pelu_UI/4-GamePlay_2/scissor_right", on=False, raycast=False),
                       trigger={"size": [80, 120], "body": True}),
                   tool("trayCamera", (247, 110), (150, 120), "Pelu_UI/4-GamePlay_2/camera", area=(90, 80)),
               ])
    bone_view = obj("ThirdScreen", active=False, size=(1100, 1200), children=[
        obj("Coverleg", pos=(-40, 0), size=(500, 900), image=img("Pelu_UI/4-GamePlay_2/gameplay_2/covered_leg1",
                                                                 raycast=False)),
        bone_set("boneLeg", [((-135, 70), 30), ((-134, 33), -25), ((-172, -57), 20)]),
        bone_set("boneHand", [((-98, -22), 25), ((-88, -180), -20), ((-22, -178), 15)]),
        target("dropperCollide", (7, 261), (90, 90), (70, 70)),
        hint("circleHint3", (-135, 70), "Pelu_UI/4-GamePlay_2/circle"),
        obj("drop", pos=(8, 146), size=(30, 40), image=img("Pelu_UI/4-GamePlay_2/drop", on=False, raycast=False)),
        hint("ToolHint2", (-131, -330), "Pelu_UI/4-GamePlay_2/arrow",
             tween=tween_pos((-131, -350), (-131, -330))),
        tool("Tool1clamp", (-131, -417), (90, 160), "Pelu_UI/4-GamePlay_2/clamp", tag="Untagged", area=(40, 40)),
        tool("dropperTray", (120, -417), (70, 160), "Pelu_UI/4-GamePlay_2/dropper_bottle"),
        obj("dropperbottleOpen", pos=(120, -417), size=(70, 160),
            image=img("Pelu_UI/4-GamePlay_2/dropper_open", on=False, raycast=False)),
        obj("dropper", anchored=(120, -417), size=(60, 200), tag="Untagged",
            image=img("Pelu_UI/4-GamePlay_2/dropper", on=False),
            trigger={"size": [40, 60], "body": True},
            events={"pointerDown": [call("TouchTools.dropperPointerDown", GM)]}),
    ])
    stage = obj("Stage", scale=0.5, size=(2560, 1440), children=[
        patient(1), patient(2), patient(3),
        obj("Wound", pos=(-60, 50), size=(300, 640), image=img("Pelu_UI/4-GamePlay_2/wound", raycast=False)),
        target("oitment", (-60, 40), (280, 600), (170, 170),
               image=img("Pelu_UI/4-GamePlay_2/oitment", on=False, raycast=False)),
        obj("cut", pos=(-73, 330), size=(60, 550), pivot=(0.5, 1), scale=(0.33, 0, 1),
            image=img("Pelu_UI/4-GamePlay_2/cut", raycast=False)),
        *[obj(f"Stich{i}", pos=(-50, 90), size=(300, 560),
              image=img(f"Pelu_UI/4-GamePlay_2/stitch_{i}", on=False, raycast=False)) for i in range(1, 5)],
        target("knifeCollider", (-73, 330), (60, 60), (50, 50)),
        target("scissor2Collider", (-133, 397), (100, 100), (80, 80)),
        target("scissor1Collider", (111, 393), (100, 100), (80, 80)),
        target("cameraCollider", (11, 300), (120, 120), (90, 90)),
        target("stichCollider1", (-50, 308), (120, 60), (90, 40)),
        target("stichCollider2", (-50, 146), (120, 60), (90, 40)),
        target("stichCollider3", (-48, 6), (120, 60), (90, 40)),
        target("stichCollider4", (-31, -129), (120, 60), (90, 40)),
        hint("AppliedHint", (-11, 390), "Pelu_UI/4-GamePlay_2/applied_hint", on=False, size=(160, 160)),
        hint("AppliedHint2", (-11, 390), "Pelu_UI/4-GamePlay_2/applied_hint", on=False, size=(160, 160)),
        hint("pointHand", (-20, 0), "Pelu_UI/4-GamePlay_2/hand", size=(120, 120),
             tween=tween_pos((-20, -20), (-20, 0))),
        hint("hintKnife", (-73, 200), "Pelu_UI/4-GamePlay_2/knife_hint", on=False, size=(80, 260)),
        hint("circleHint", (-10, 275), "Pelu_UI/4-GamePlay_2/circle", on=False),
        hint("hint", (-60, 40), "Pelu_UI/4-GamePlay_2/hint", on=False),
        tray,
        hint("ToolHint", (-221, -294), "Pelu_UI/4-GamePlay_2/arrow",
             tween=tween_pos((-221, -319), (-221, -294))),
        obj("needle", anchored=(0, -900), size=(50, 180), tag="Untagged",
            image=img("Pelu_UI/4-GamePlay_2/needle"), trigger={"size": [40, 60], "body": True}, events=DRAG,
            components=[tween_pos((0, -900), (0, -664.88), duration=1, style="once", enabled=False)]),
        obj("BoneTreatmentBg", size=(2560, 1440), image=img("Pelu_UI/4-GamePlay_2/bone_bg", on=False,
                                                            raycast=False)),
        bone_view,
    ])
    root = canvas([
        backdrop("Bg", "Pelu_UI/4-GamePlay_2/bg"),
        stage,
        *treatment_controls(obj("NextGameplay2", pos=(-90, -80), size=(120, 120), touch=110,
                                image=img("Pelu_UI/4-GamePlay_2/next_button", on=False),
                                button={"onClick": [call("TouchTools.NextButtonClick", GM)]})),
        guide("Guide", WOUND_STEPS),
    ])
    sounds = sound_effects()
    manager = obj(GM, components=[
        comp("TouchTools", ThirdScreen="ThirdScreen"),
        comp("CharacterAnimInGameplay", character=["Character1", "Character2", "Character3"]),
    ])
    return [root, sounds, manager]


if __name__ == "__main__":
    main("GamePlay2", scene)
