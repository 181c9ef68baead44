#!/usr/bin/env python3
"""Writes data/scenes/MainMenu.json, the main menu.

Layout (canvas units, 1280 x 720 centred on the origin): the menu's backdrop; "Bg", a layer of clouds and
sun in front of it that drops away when play is pressed; the title board "logo" at (0, 166) with the
letters of the title, which hop one after another (LettersAnimation); two babies to the left and right,
who blink now and then (their closed-eyes pictures lie over them, off in the data); the big play button
in the middle, which rises into place half a second after the menu starts and is armed when it has
arrived; the more-apps and rate buttons at the bottom corners, each inside a holder that slides up with
them; the privacy link in the top-left corner and the exit button in the top-right corner. The top
centre stays free for the banner.

The three buttons that open web pages (more apps, rate, privacy) go through "GateManager"'s
ParentalGate: the general build opens the page at once, the children's build first shows the gate, the
topmost layer, off in the data: a dimmed screen with a card in the middle holding its title (which
question of two this is, or what to do), the question ("7 x 8 = ?") and the answer box, a number pad of
three columns (1-9, then delete, 0 and OK) and, in the card's top-right corner, a close button as big as
a key. OK is held to answer: a pale layer over it fills as it is held.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import call, comp, img, main, obj  # noqa: E402
from screen_kit import (TOUCH, backdrop, canvas, corner, exit_layer, loading_screen, sound_effects, ticker,  # noqa: E402
                        tween_pos)

UI = "Pelu_UI/1- Main Menu"
MENU = "MenuManager"
GATE = "GateManager"
COMMON = "Pelu_UI/common"
TITLE = "DOCTOR"
LETTER_COLOURS = [[0.95, 0.35, 0.4], [1.0, 0.65, 0.2], [0.3, 0.75, 0.4], [0.25, 0.6, 0.95], [0.65, 0.45, 0.9],
                  [0.95, 0.4, 0.7]]
SITE = "https://doctor-game.example.com"
PRIVACY = "privacy.html"  # the notice that comes with the game (data/privacy.html, from docs/privacy.md)


def letters():
    step = 84
    x0 = -step * (len(TITLE) - 1) / 2
    return [obj(f"Letter{i + 1}", pos=(x0 + i * step, 0), size=(80, 90),
                image=img(f"{UI}/letter_bubble", raycast=False, color=LETTER_COLOURS[i % len(LETTER_COLOURS)]),
                text={"text": ch, "color": [1, 1, 1], "fontSize": 60})
            for i, ch in enumerate(TITLE)]


def baby(n, pos):
    return obj(f"MenuBaby{n}", pos=pos, size=(250, 324), image=img(f"{UI}/baby_{n}", raycast=False), children=[
        obj(f"eyesClose{n}", size=(250, 324), image=img(f"{UI}/baby_{n}_eyes_closed", on=False, raycast=False)),
    ])


def corner_button(holder, name, where, pos, sprite, handler):
    """A button inside a holder that slides up from below the screen on the menu's entry, at a bottom
    corner of the screen (`pos` from that corner)."""
    return corner(f"{holder}Corner", where, [
        obj(holder, components=[tween_pos((0, -420), (0, 0), duration=0.6, style="once", enabled=False,
                                          easing="easeOut",
                                          onFinished=[call("MainMenuScript.DestoryTween", MENU, arg=holder)])],
            pos=(0, -420), children=[
                obj(name, pos=pos, size=(140, 140), touch=TOUCH, image=img(f"{UI}/{sprite}"),
                    button={"onClick": [call(f"ParentalGate.{handler}", GATE)]}),
            ])])


KEY_SIZE = (100, 84)
KEY_COLUMNS = (-116, 0, 116)
KEY_ROWS = (20, -74, -168, -262)
INK = [0.22, 0.27, 0.4]


def gate_key(name, pos, sprite, handler, label=None, arg=None, children=None):
    return obj(name, pos=pos, size=KEY_SIZE, touch=(KEY_SIZE[0] + 12, 96), image=img(f"{COMMON}/{sprite}"),
               text=None if label is None else {"text": label, "color": INK, "fontSize": 44},
               button={"onClick": [call(f"ParentalGate.{handler}", GATE, arg=arg)]}, children=children)


def parental_gate():
    """The grown-ups' check: off in the data, the topmost layer when it is up."""
    keys = []
    for i, digit in enumerate("123456789"):
        keys.append(gate_key(f"GateKey{digit}", (KEY_COLUMNS[i % 3], KEY_ROWS[i // 3]), "gate_key", "Key", digit,
                             arg=f"GateKey{digit}"))
    keys += [gate_key("GateDelete", (KEY_COLUMNS[0], KEY_ROWS[3]), "gate_delete", "Delete"),
             gate_key("GateKey0", (KEY_COLUMNS[1], KEY_ROWS[3]), "gate_key", "Key", "0", arg="GateKey0"),
             gate_key("GateOk", (KEY_COLUMNS[2], KEY_ROWS[3]), "gate_ok", "Enter", children=[
                 obj("GateOkFill", size=KEY_SIZE, image=img(f"{COMMON}/dim", color=[1, 1, 1, 0.55], fill=0,
                                                            raycast=False)),
             ])]
    dim = img(f"{COMMON}/dim", color=[0, 0, 0, 0.5])  # catches every press that misses the card
    return obj("ParentalGate", active=False, size=(1280, 720), stretch=True, image=dim, children=[
        obj("GatePanel", pos=(0, -10), size=(600, 660), image=img(f"{COMMON}/gate_panel"), children=[
            obj("GateTitle", pos=(-40, 262), size=(420, 60),
                text={"text": "Grown-ups only", "color": INK, "fontSize": 40}),
            obj("GateQuestion", pos=(0, 190), size=(420, 70), text={"text": "", "color": INK, "fontSize": 56}),
            obj("GateAnswer", pos=(0, 112), size=(220, 80), image=img(f"{COMMON}/gate_answer", raycast=False),
                text={"text": "", "color": INK, "fontSize": 52}),
            *keys,
            obj("GateClose", pos=(238, 268), size=(100, 100), image=img(f"{COMMON}/gate_close"),
                button={"onClick": [call("ParentalGate.Close", GATE)]}),
        ]),
    ])


def scene():
    root = canvas([
        backdrop("MenuBackdrop", f"{UI}/bg"),
        # Drops away past the bottom of the squarest screen when play is pressed.
        backdrop("Bg", f"{UI}/bg_front", components=[tween_pos((0, 0), (0, -1000), duration=1.2, style="once",
                                                             enabled=False)]),
        obj("logo", pos=(0, 166), size=(620, 170), image=img(f"{UI}/title_board", raycast=False),
            components=[comp("LettersAnimation", letters=[f"Letter{i + 1}" for i in range(len(TITLE))])],
            children=letters()),
        baby(1, (-430, -5)),
        baby(2, (430, -5)),
        obj("PlayButton", pos=(0, -620), size=(230, 230), image=img(f"{UI}/play_button"),
            button={"onClick": [call("MainMenuScript.playButtonClick", MENU)]},
            components=[tween_pos((0, -620), (0, -90), duration=0.7, style="once", enabled=False,
                                  easing="bounceOut",
                                  onFinished=[call("MainMenuScript.ClickEnable", MENU),
                                              call("MainMenuScript.DestoryTween", MENU, arg="PlayButton")])]),
        corner_button("MoreApp", "MoreAppsButton", "bottomLeft", (248, 100), "more_apps_button", "MoreApps"),
        corner_button("RateApp", "RateAppButton", "bottomRight", (-248, 100), "rate_button", "RateApp"),
        corner("PrivacyCorner", "topLeft", [
            obj("PrivacyButton", pos=(80, -60), size=(80, 80), touch=TOUCH, image=img(f"{UI}/privacy_button"),
                button={"onClick": [call("ParentalGate.PrivacyClicked", GATE)]})]),
        exit_layer(is_main_menu=True, button_at=("topRight", (-80, -60))),
        loading_screen("Loading", rate=0.3),
        parental_gate(),
    ])
    manager = obj(MENU, components=[
        comp("MainMenuScript", character="MenuBaby1", loading="Loading", MORE_APPS_URL=f"{SITE}/more-apps",
             RateApp_URL=f"{SITE}/rate", PrivacyPolicy=PRIVACY),
        # The babies blink now and then, each in its own rhythm.
        ticker([call("MainMenuScript.eyeCloseAnimation1", MENU)], first=2, every=3),
        ticker([call("MainMenuScript.eyeCloseAnimation2", MENU)], first=3.4, every=3.6),
    ])
    gate = obj(GATE, components=[comp("ParentalGate", panel="ParentalGate", question="GateQuestion",
                                      answer="GateAnswer", title="GateTitle", okKey="GateOk",
                                      okFill="GateOkFill")])
    music = obj("BackgroundMusic", audio={"clip": "music/background", "loop": True, "volume": 0.6},
                components=[comp("DontDestroySound")])
    return [root, sound_effects(), manager, gate, music]


if __name__ == "__main__":
    main("MainMenu", scene)
