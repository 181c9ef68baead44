#!/usr/bin/env python3
"""Writes data/scenes/LevelSelection.json, the patient selection.

Layout (canvas units): the patient on display stands in the middle at (0, 0); the others wait below the
screen at (0, -800) and rise into place when the arrows bring them (each patient's position tween runs
from below the screen to the middle; patient 1 starts at its end, on display). Over each patient its
closed-eyes picture (off in the data) makes it blink. The patient's name bubble ("Popup" + N) sits at its
upper left and pops in a moment after the patient has arrived; the ailment label ("DiseaseText" + A: a
sore leg or a sore hand, as a picture with a word under it) slides in from the right edge to the right of
the patient. The arrows stand at the left and right edges, the play button under the patient, the back
button at the bottom left; the settings button at the top left folds out home (back to the main menu) and
music.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import call, comp, img, main, obj  # noqa: E402
from screen_kit import (TOUCH, backdrop, canvas, corner, exit_layer, loading_screen, settings_panel,  # noqa: E402
                        sound_effects, tween_pos, tween_scale)

UI = "Pelu_UI/2- Selection Screen"
SEL = "SelectionManager"
NAMES = ["Leo", "Mia", "Sam"]
IN, OUT = (0, -10), (0, -800)


def patient(n):
    on = n == 1
    return obj(f"Character{n}", pos=IN if on else OUT, size=(340, 460),
               image=img(f"{UI}/character_{n}", raycast=False),
               components=[tween_pos(OUT, IN, duration=0.5, style="once", enabled=False, easing="easeOut",
                                     atEnd=on)],
               children=[obj(f"eyesClose{n}", size=(340, 460),
                             image=img(f"{UI}/eyes_close_{n}", on=False, raycast=False))])


def popup(n):
    on = n == 1
    return obj(f"Popup{n}", pos=(-330, 170), size=(260, 120), scale=1 if on else [0, 0, 0],
               image=img(f"{UI}/popup_{n}", raycast=False),
               text={"text": NAMES[n - 1], "color": [0.2, 0.25, 0.45], "fontSize": 48},
               components=[tween_scale((0, 0, 0), (1, 1, 1), duration=0.3, style="once", enabled=False,
                                       easing="bounceOut", delay=0.3, atEnd=on)])


def disease(a, sprite, word):
    # Waits past the right edge of the widest screen, and slides in. Over the card lies the same card in
    # each patient's skin; the screen shows the one of the patient on display as the label comes in.
    looks = [f"DiseaseLook{a}_{n}" for n in (1, 2, 3)]
    return obj(f"DiseaseText{a}", pos=(1000, 40), size=(260, 220), image=img(f"{UI}/{sprite}", raycast=False),
               components=[tween_pos((1000, 40), (340, 40), duration=0.4, style="once", enabled=False,
                                     easing="easeOut"),
                           comp("PatientLook", byPatient=looks)],
               children=[*[obj(look, size=(260, 220), active=False, image=img(f"{UI}/{sprite}_{n}", raycast=False))
                           for n, look in zip((1, 2, 3), looks)],
                         obj(f"DiseaseWord{a}", pos=(0, -130), size=(260, 50),
                             text={"text": word, "color": [0.75, 0.2, 0.25], "fontSize": 40})])


def arrow(name, pos, sprite, handler):
    return obj(name, pos=pos, size=(120, 140), touch=TOUCH, image=img(f"{UI}/{sprite}"),
               button={"onClick": [call(f"SelectionScipt.{handler}", SEL)]})


def scene():
    root = canvas([
        backdrop("SelectionBg", f"{UI}/bg"),
        obj("Patients", children=[patient(n) for n in (1, 2, 3)]),
        *[popup(n) for n in (1, 2, 3)],
        disease(1, "disease_leg", "Sore leg"),
        disease(2, "disease_hand", "Sore hand"),
        arrow("RightArrow", (520, -40), "right_arrow", "RightArrowButton"),
        arrow("LeftArrow", (-520, -40), "left_arrow", "LeftArrowButton"),
        obj("SelectionPlay", pos=(0, -290), size=(220, 110), touch=TOUCH, image=img(f"{UI}/play_button"),
            button={"onClick": [call("SelectionScipt.LoadLevel", SEL)]}),
        corner("BackCorner", "bottomLeft", [
            obj("SelectionBack", pos=(80, 70), size=(100, 100), touch=TOUCH, image=img(f"{UI}/back_button"),
                button={"onClick": [call("SelectionScipt.backButton", SEL)]})]),
        # Home on this screen is the way back to the main menu, as the back button is.
        settings_panel(SEL, "SelectionScipt", home_handler="SelectionScipt.backButton"),
        exit_layer(),
        loading_screen("Loading", rate=0.3),
    ])
    manager = obj(SEL, components=[comp("SelectionScipt", loading="Loading")])
    return [root, sound_effects(), manager]


if __name__ == "__main__":
    main("LevelSelection", scene)
