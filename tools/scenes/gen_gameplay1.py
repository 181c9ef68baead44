#!/usr/bin/env python3
"""Writes data/scenes/Gameplay1.json: the weight screen, then the check-up on the same scene.

Layout: the canvas is 1280 x 720 units. The scene holds two screens side by side in the tree, each under a
root of its own: "WeightScreen" (active) and "CheckupScreen" (inactive in the data). A click on
"NextWeightScreen" deactivates the first root and activates the second, so the check-up's components
(the patient's head swing, the target areas) start at that moment. The treatment controls along the top
(settings, restart, pause, the popups and the next button "NextGameplay1") and the "GameManager" with
TouchTools stay on the canvas for both.

Weight screen, in canvas units: the machine stands right of the middle with its dial in front
("WeightText", hidden until the weighing); its top, the seat, waits raised above and comes down when the
weigh button is pressed; the patient waits on the left and then moves onto the seat, while the dial
counts up to the patient's weight; the next button pops up at the bottom right and wobbles.

Check-up: everything lives under "Stage", scaled 0.5, so stage units run x -1280..1280 and y -720..720;
the places the steps put things in are stage units. The patient stands in the middle, mouth at (6, 340)
(the thermometer's place), right hand around (180, 80) (the cuff, the injection and the lamp go there),
leg around (10, -235) (the injection and the lamp for the leg ailment). The tray is a column on the left
(thermometer, cuff, x-ray, injection from top to bottom) with a tick beside each place; the lamp rests
beside the patient's head at (286, 330), where a release puts it back. The thermometer's reading panel
slides in from the right with its bar rising; the x-ray machine comes down from above over the patient,
its arm swings out and its head turns in, the laser sweeps the screen while the picture blinks.

The injection is scaled 2 and points its needle up (+y) in its own frame; placed, it turns to 320
degrees, needle towards the limb. Its own place is where the plunger rests, at local y 0 under the
barrel: each upward drag pushes the plunger one unit, and the twelfth (local y 12, the top) gives the
injection.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import call, comp, img, main, obj  # noqa: E402
from screen_kit import (CHECKUP_STEPS, DRAG, GM, WEIGHT_STEPS, backdrop, button, canvas, guide, hint,  # noqa: E402
                        sound_effects, treatment_controls, tween_pos, tween_rot, tween_scale)

W = "Pelu_UI/3- Weight Machine Screen/"
G = "Pelu_UI/3- Gameplay_1/"
C = "Pelu_UI/common/"

# Tray places (stage units), top to bottom; the card of each tool waits hidden on its place.
TRAY_X = -1040
TRAY = {"TemperatureBtn": 320, "BpBtn": 107, "XrayBtn": -107, "InjectionBtn": -320}
LAMP = (286, 330)


def weight_screen():
    def patient(n):
        # Waits beside the machine; the weighing moves it onto the seat once the seat is down.
        return obj(f"WeightCharacter{n}", pos=(-400, 0), size=(300, 400), active=False,
                   image=img(f"3- Weight Machine Screen/{n}/1", raycast=False),
                   components=[tween_pos((-400, 0), (120, 140), duration=0.6, style="once", enabled=False,
                                         delay=0.4, easing="easeInOut")])

    return obj("WeightScreen", size=(1280, 720), stretch=True, children=[
        backdrop("WeightBg", W + "bg"),
        obj("WeightMachine", pos=(120, -200), size=(420, 220), image=img(W + "weight_machine", raycast=False),
            children=[obj("WeightText", pos=(0, -30), size=(200, 80),
                          text={"text": "0", "fontSize": 64, "on": False})]),
        obj("weightMachineTop", pos=(120, 200), size=(440, 90), image=img(W + "weight_machine_top", raycast=False),
            components=[tween_pos((120, 200), (120, -85), duration=0.5, style="once", enabled=False,
                                  easing="bounceOut")]),
        patient(1), patient(2), patient(3),
        button("WeighButton", (-400, -270), (240, 100), W + "weigh_button", "CharacterVisible.weightButton",
               "WeightManager"),
        obj("NextWeightScreen", pos=(520, -250), size=(140, 140), image=img(C + "next_button", on=False),
            button={"onClick": [call("TouchTools.buttonSound", GM), {"deactivate": "WeightScreen"},
                                {"activate": "CheckupScreen"}]},
            components=[tween_pos((520, -480), (520, -250), duration=0.4, style="once", enabled=False,
                                  easing="bounceOut"),
                        tween_rot((0, 0, -8), (0, 0, 8), duration=0.5, enabled=False, easing="easeInOut")]),
        obj("WeightManager", components=[
            comp("CharacterVisible", character=["WeightCharacter1", "WeightCharacter2", "WeightCharacter3"])]),
        guide("WeightGuide", WEIGHT_STEPS),
    ])


def tray_tool(name, sprite, tag="NotMove", events=DRAG, area=True):
    trig = {"size": [120, 120], "body": True} if area else None
    return obj(name, pos=(TRAY_X, TRAY[name]), size=(180, 180), tag=tag, image=img(G + sprite), trigger=trig,
               events=events)


def target(name, pos, area, on=True):
    trigger = {"size": list(area)}
    if not on:
        trigger["on"] = False
    return obj(name, pos=pos, size=list(area), trigger=trigger, components=[comp("collisionDetect")])


def patient(n):
    return obj(f"Character{n}", pos=(40, 0), size=(640, 1040), active=False,
               image=img(f"{G}character_{n}/body", raycast=False),
               children=[obj("Face", pos=(-34, 390), size=(380, 380), rot=2,
                             image=img(f"{G}character_{n}/face", raycast=False))])


def thermometer():
    card = obj("ThermometerCard", pos=(TRAY_X, TRAY["TemperatureBtn"]), size=(90, 300),
               image=img(G + "thermometer_card", on=False, raycast=False), trigger={"size": [60, 120], "body": True})
    # The reading panel waits off the right edge; the contact slides it in, the reading slides it out.
    panel = obj("thermometerBack", pos=(1500, 120), size=(300, 900), image=img(G + "thermometer_back", raycast=False),
                components=[tween_pos((1500, 120), (960, 120), duration=0.6, style="once", enabled=False,
                                      easing="easeOut")],
                children=[obj("thermometerBar", pos=(0, -330), size=(60, 700), pivot=(0.5, 0), scale=(1, 0.05, 1),
                              image=img(G + "thermometer_bar", raycast=False),
                              components=[tween_scale((1, 0.05, 1), (1, 0.7, 1), duration=3.5, style="once",
                                                      enabled=False, easing="easeOut")])])
    return card, panel


def blood_pressure():
    # The cuff in hand: child 0 the inflated cuff, child 1 the reading on its gauge.
    return obj("BpTool", pos=(TRAY_X, TRAY["BpBtn"]), size=(320, 240), image=img(G + "bp_cuff", on=False,
                                                                                 raycast=False),
               trigger={"size": [160, 120], "body": True}, children=[
                   obj("BpCuffOn", size=(320, 240), image=img(G + "bp_cuff_on", on=False, raycast=False)),
                   obj("BPText", pos=(-80, 40), size=(120, 70), text={"text": "0", "fontSize": 56, "on": False}),
               ])


def injection():
    # Children 0-2 show while it is out of the tray: the barrel, the needle and the plunger. The object's
    # own place is the plunger's resting place (local y 0); the barrel and the needle run up from it.
    return obj("InjectionObj", pos=(TRAY_X, TRAY["InjectionBtn"]), size=(36, 80), scale=2,
               trigger={"size": [24, 60], "offset": [0, 30], "body": True}, children=[
                   obj("InjectionBarrel", pos=(0, 30), size=(18, 44),
                       image=img(G + "injection_barrel", on=False, raycast=False)),
                   obj("InjectionNeedle", pos=(0, 63), size=(3, 22),
                       image=img(G + "injection_needle", on=False, raycast=False)),
                   obj("Plunger", size=(36, 36), image=img(G + "plunger", on=False),
                       events={"drag": [call("TouchTools.injectionFillingDrag", GM)]}),
               ])


def xray_tool():
    # The machine waits above the top edge. Its arm swings out and its head turns in once it is down.
    return obj("XrayTool", pos=(300, 1400), size=(900, 1100), image=img(G + "xray_machine", raycast=False),
               components=[tween_pos((300, 1400), (300, 60), duration=0.7, style="once", enabled=False,
                                     easing="easeOut")],
               children=[
                   obj("xray", pos=(40, 30), size=(540, 720), image=img(G + "xray_2", on=False, raycast=False)),
                   obj("Laser", pos=(0, 400), size=(760, 24), image=img(G + "laser", raycast=False),
                       components=[tween_pos((0, 400), (0, -380), duration=0.75, enabled=False,
                                             easing="easeInOut")]),
                   obj("XrayAngle1", pos=(-450, 420), size=(300, 80), pivot=(0, 0.5),
                       image=img(G + "xray_arm", raycast=False),
                       components=[tween_pos((-450, 420), (-470, 470), duration=0.5, style="once", enabled=False,
                                             delay=0.6),
                                   tween_rot((0, 0, 0), (0, 0, -25), duration=0.5, style="once", enabled=False,
                                             delay=0.6)],
                       children=[obj("XrayAngle2", pos=(300, 0), size=(140, 140),
                                     image=img(G + "xray_head", raycast=False),
                                     components=[tween_rot((0, 0, 40), (0, 0, 0), duration=0.4, style="once",
                                                           enabled=False, delay=1.0)])]),
                   button("XrayStartButton", (-160, -480), (240, 100), G + "xray_start_button",
                          "TouchTools.XrayStartButton", GM),
                   button("DoneButton", (160, -480), (240, 100), G + "xray_done_button", "TouchTools.XrayDoneButton",
                          GM, on=False),
               ])


def lamp():
    return obj("TopLightOff", pos=LAMP, size=(140, 140), tag="NotMove", image=img(G + "lamp_off"),
               trigger={"size": [100, 100], "body": True}, events=DRAG,
               components=[tween_scale((1, 1, 1), (1.15, 1.15, 1), duration=0.5, enabled=False)],
               children=[obj("TopLightOn", size=(140, 140), image=img(G + "lamp_on", on=False, raycast=False))])


def checkup_screen():
    card, panel = thermometer()
    ticks = [hint(f"Tick{i + 1}", (TRAY_X + 80, y + 80), G + "tick", on=False, size=(70, 70))
             for i, y in enumerate(TRAY.values())]
    stage = obj("Stage", scale=0.5, size=(2560, 1440), children=[
        obj("Tray", pos=(TRAY_X, 0), size=(280, 900), image=img(G + "tray", raycast=False)),
        patient(1), patient(2), patient(3),
        target("TemperatueColl", (6, 330), (140, 140)),
        target("HandColl", (180, 80), (200, 200)),
        target("LegColl", (10, -235), (200, 200), on=False),
        tray_tool("TemperatureBtn", "thermometer_button", tag="Untagged"),
        tray_tool("BpBtn", "bp_button"),
        tray_tool("XrayBtn", "xray_button", events={"pointerDown": [call("TouchTools.XrayPointerDown", GM)]},
                  area=False),
        tray_tool("InjectionBtn", "injection_button"),
        *ticks,
        hint("EmptyBtn", (TRAY_X, TRAY["TemperatureBtn"]), G + "empty_slot", on=False, size=(180, 180)),
        panel,
        lamp(),
        xray_tool(),
        card,
        blood_pressure(),
        injection(),
        # Points from the tool to take to where it goes; the steps move it on.
        obj("pointHand", pos=(-880, 320), size=(140, 140), image=img(G + "point_hand", raycast=False),
            components=[tween_pos((-880, 320), (-80, 335), duration=1.0, easing="easeInOut"),
                        tween_rot((0, 0, 150), (0, 0, 130), duration=0.4, enabled=False)]),
        obj("StarParticles", size=(10, 10), particles={"lifetime": 1, "count": 30}),
    ])
    return obj("CheckupScreen", size=(1280, 720), stretch=True, active=False, children=[
        backdrop("CheckupBg", G + "bg"),
        stage,
        obj("CheckupManager", components=[
            comp("CharacterAnimInGameplay", character=["Character1", "Character2", "Character3"])]),
        guide("CheckupGuide", CHECKUP_STEPS),
    ])


def scene():
    next_button = obj("NextGameplay1", pos=(-90, -80), size=(120, 120), touch=110, image=img(C + "next_button", on=False),
                      button={"onClick": [call("TouchTools.NextButtonClick", GM)]},
                      components=[tween_scale((1, 1, 1), (1.12, 1.12, 1), duration=0.5)])
    # The stars are the check-up's: its steps place them in stage units.
    controls = [c for c in treatment_controls(next_button) if c["name"] != "StarParticles"]
    root = canvas([weight_screen(), checkup_screen(), *controls])
    return [root, sound_effects(), obj(GM, components=[comp("TouchTools")])]


if __name__ == "__main__":
    main("Gameplay1", scene)
