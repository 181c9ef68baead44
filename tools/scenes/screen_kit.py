"""Pieces that several screens share, in the scene-file format of scene_kit.

Screen shapes: every scene's "Canvas" is the whole visible screen (fit "screen"): 1280 x 720 on a 16:9
screen, wider on a wider one (up to 1680 x 720 at 21:9), taller on a squarer one (1280 x 960 at 4:3). The
design area, 1280 x 720 round the origin, stays whole and centred; what lies in it is laid out as before.
Backgrounds are drawn at BLEED (1680 x 960) and cover the canvas whatever its shape; dims and full-screen
panels stretch over it; the corner controls sit in groups anchored to the screen's own corners
(`corner`). Something that waits off the screen must wait past the bleed (x beyond 840, y beyond 480,
plus half its size), or a wide or square screen shows it.

Every treatment screen has the same controls along the top: the settings button at the top-left corner,
with the home and music buttons folded under it; restart and pause beside it; the screen's next control at
the top-right corner; the countdown "Timer" (counted but not shown: a child is never hurried); the star
particles; the pause and exit popups, each on a layer of its own that moves on top when it opens; and
the scene's "SoundEffects" object with the twelve effect clips. The top centre stays free for the banner.

Touch: every button and every tool a child presses takes presses over at least TOUCH x TOUCH canvas units
round its centre (`touch`), however small its picture.
"""
from scene_kit import call, comp, img, obj

BLEED = (1680, 960)  # the widest (21:9) and the squarest (4:3) screen the canvas may show
TOUCH = 110  # canvas units every pressable thing takes presses over, at least (check warns under 96)


def canvas(children):
    """The root of a screen: the whole visible screen, whatever its shape."""
    return obj("Canvas", size=(1280, 720), fit="screen", children=children)


def backdrop(name, sprite, **extra):
    """A background drawn at the bleed size: it covers the screen at every shape without stretching."""
    return obj(name, size=BLEED, fit="cover", image=img(sprite, raycast=False), **extra)


def corner(name, where, children):
    """A group anchored to a corner of the screen: `where` is "topLeft", "topRight", "bottomLeft" or
    "bottomRight"; children lie at places measured from that corner (x inwards from the side, y from the
    top or bottom edge)."""
    anchor = {"topLeft": [0, 1], "topRight": [1, 1], "bottomLeft": [0, 0], "bottomRight": [1, 0]}[where]
    return obj(name, size=(0, 0), anchor=anchor, anchored=(0, 0), children=children)

GM = "GameManager"
DRAG = {"beginDrag": [call("TouchTools.BeginDrag", GM)], "drag": [call("TouchTools.Drag", GM)],
        "endDrag": [call("TouchTools.EndDrag", GM)]}

EFFECT_SLOTS = ["buttonSound", "thermometer", "heartBeat", "xRaySound", "injection", "injectionInsert",
                "LightSound", "cottonRub", "stitch", "snapSound", "dropper", "bandage"]

SELECTION_INDEX = 2  # build index of "LevelSelection"


def tween_pos(frm, to, duration=0.6, style="pingPong", enabled=True, **extra):
    return comp("TweenPosition", enabled=enabled, **{"from": list(frm), "to": list(to), "duration": duration,
                                                    "style": style}, **extra)


def tween_scale(frm, to, duration=0.5, style="pingPong", enabled=True, **extra):
    return comp("TweenScale", enabled=enabled, **{"from": list(frm), "to": list(to), "duration": duration,
                                                 "style": style}, **extra)


def tween_rot(frm, to, duration=0.5, style="pingPong", enabled=True, **extra):
    return comp("TweenRotation", enabled=enabled, **{"from": list(frm), "to": list(to), "duration": duration,
                                                    "style": style}, **extra)


def ticker(on_tick, first=0.0, every=0.0, count=None, real_time=None):
    fields = {"first": first, "every": every, "onTick": on_tick}
    if count is not None:
        fields["count"] = count
    if real_time is not None:
        fields["realTime"] = real_time
    return comp("Ticker", **fields)


def hint(name, pos, sprite, on=True, tween=None, size=(90, 90)):
    comps = [tween] if tween else None
    return obj(name, pos=pos, size=size, image=img(sprite, on=on, raycast=False), components=comps)


def button(name, pos, size, sprite, handler, target, on=True, **extra):
    extra.setdefault("touch", TOUCH)
    return obj(name, pos=pos, size=size, image=img(sprite, on=on), button={"onClick": [call(handler, target)]},
               **extra)


def popup_layer(name, kind, fields, parent, panel, buttons, extra=None):
    """A popup: its component on a layer of the canvas (moved on top when it opens), a dimmed container that
    is inactive in the data, and a panel at scale 0 that the popup scales up."""
    return obj(name, size=(1280, 720), stretch=True, components=[comp(kind, **fields)], children=[
        *(extra or []),
        obj(parent, active=False, size=(1280, 720), stretch=True,
            image=img("Pelu_UI/common/dim", color=[0, 0, 0, 0.5]),
            children=[obj(panel, size=(520, 340), scale=(0, 0, 0), image=img(f"Pelu_UI/common/{kind.lower()}_panel"),
                          children=[obj(b, pos=p, size=(160, 90), touch=TOUCH, image=img(f"Pelu_UI/common/{b}"),
                                        button={"onClick": [call(handler, name)]}) for b, p, handler in buttons])]),
    ])


def exit_layer(is_main_menu=False, exit_delay=3, button_at=("bottomRight", (-80, 70))):
    """The exit popup (back key; on the main menu also its exit button, at a corner of the screen)."""
    where, place = button_at
    return popup_layer("ExitLayer", "Exit", {"exitPopupParent": "ExitPopupParent", "popup": "ExitPopupPanel",
                                             "exitButtonGO": "ExitButton", "isMainMenu": is_main_menu,
                                             "exitDelay": exit_delay},
                       "ExitPopupParent", "ExitPopupPanel",
                       [("YesButton", (-110, -60), "Exit.YesClick"), ("NoButton", (110, -60), "Exit.NoClick")],
                       extra=[corner("ExitCorner", where, [
                           obj("ExitButton", pos=place, size=(90, 90), touch=TOUCH,
                               image=img("Pelu_UI/common/exit_button"),
                               button={"onClick": [call("Exit.ExitClicked", "ExitLayer")]})])])


def pause_layer():
    return popup_layer("PauseLayer", "Pause", {"pausePopupParent": "PausePopupParent", "popup": "PausePopupPanel",
                                               "selectionSceneIndex": SELECTION_INDEX},
                       "PausePopupParent", "PausePopupPanel",
                       [("ResumeButton", (-110, -60), "Pause.ResumeClick"), ("PauseHomeButton", (110, -60),
                                                                             "Pause.Home")])


SETTINGS_AT = (80, -70)  # the settings button, from the screen's top-left corner


def settings_panel(owner, owner_kind, pos=SETTINGS_AT, home_handler=None):
    """The settings button with the home and music buttons folded under it; `pos` is measured from the
    screen's top-left corner (the panel opens downwards, 100 and 200 units under the button, so each of
    the three takes presses over 100 x 100: open, they sit edge to edge)."""
    return corner("SettingCorner", "topLeft", [obj("SettingPanel", pos=pos, children=[
        obj("HomeButton", size=(90, 90), touch=100, image=img("Pelu_UI/common/home_button"),
            button={"onClick": [call(home_handler or f"{owner_kind}.HomeButtonClick", owner)]}),
        obj("SoundButton", size=(90, 90), touch=100, image=img("Pelu_UI/2- Selection Screen/sound_on_button"),
            button={"onClick": [call(f"{owner_kind}.musicButton", owner)]}),
        obj("SettingButton", size=(100, 100), touch=100, image=img("Pelu_UI/common/setting_button"),
            button={"onClick": [call(f"{owner_kind}.settingBtnClick", owner)]}),
    ])])


def star_particles():
    return obj("StarParticles", size=(10, 10), particles={"lifetime": 1, "count": 30})


NEXT_AT = (-90, -80)  # a treatment screen's next control, from the screen's top-right corner


def treatment_controls(next_control, next_at_corner=True):
    """The canvas children every treatment screen ends with, `next_control` being its next button (placed
    from the screen's top-right corner unless `next_at_corner` is false)."""
    return [
        corner("NextCorner", "topRight", [next_control]) if next_at_corner else next_control,
        star_particles(),
        corner("ControlsCorner", "topLeft", [
            obj("RestartButton", pos=(SETTINGS_AT[0] + 120, SETTINGS_AT[1]), size=(90, 90), touch=TOUCH,
                image=img("Pelu_UI/common/restart_button"),
                button={"onClick": [call("TouchTools.RestartButtonClick", GM)]}),
            obj("PauseButton", pos=(SETTINGS_AT[0] + 240, SETTINGS_AT[1]), size=(90, 90), touch=TOUCH,
                image=img("Pelu_UI/common/pause_button"),
                button={"onClick": [call("Pause.PauseClicked", "PauseLayer")]}),
        ]),
        # The countdown runs once a second of game time; its label stays hidden.
        obj("Timer", pos=(0, 320), size=(160, 50), text={"text": "01:00", "fontSize": 32, "on": False},
            components=[ticker([call("TouchTools.LevelTimer", GM)], first=1, every=1)]),
        settings_panel(GM, "TouchTools"),
        pause_layer(),
        exit_layer(),
    ]


def sound_effects():
    return obj("SoundEffects", audio={"volume": 1},
               components=[comp("SoundEffectPlay", **{slot: f"sfx/{slot}" for slot in EFFECT_SLOTS})])


def loading_screen(name="Loading", rate=0.4):
    """A loading screen, inactive in the data: a syringe-shaped bar and a plain bar that fill together,
    and a handle that travels along with the fill. It covers the whole screen (and takes every press), so it
    goes after everything of its screen but the popups."""
    return obj(name, active=False, size=(1280, 720), stretch=True, image={"color": [0.91, 0.97, 1.0]},
               components=[comp("loadingImg", injection_fillimg=f"{name}InjectionFill",
                                loadingFillimg=f"{name}BarFill", value=rate, isFill=True,
                                injection_Handle=f"{name}Handle")],
               children=[
                   backdrop(f"{name}Bg", "Pelu_UI/common/loading_bg"),
                   obj(f"{name}Title", pos=(0, 180), size=(600, 200), image=img("Pelu_UI/common/loading_title",
                                                                                raycast=False)),
                   obj(f"{name}Injection", pos=(0, 0), size=(700, 160),
                       image=img("Pelu_UI/common/loading_injection", raycast=False), children=[
                           obj(f"{name}InjectionFill", pos=(-40, 0), size=(480, 70),
                               image=img("Pelu_UI/common/loading_injection_fill", raycast=False, fill=0)),
                           obj(f"{name}Handle", pos=(-280, 0), size=(60, 120),
                               image=img("Pelu_UI/common/loading_handle", raycast=False),
                               components=[tween_pos((-280, 0), (200, 0), duration=1 / rate, style="once")]),
                       ]),
                   obj(f"{name}Bar", pos=(0, -200), size=(640, 50), image=img("Pelu_UI/common/loading_bar",
                                                                             raycast=False), children=[
                       obj(f"{name}BarFill", size=(620, 36), image=img("Pelu_UI/common/loading_bar_fill",
                                                                      raycast=False, fill=0)),
                   ]),
               ])


def guide(name, steps, wait=4, again=3):
    """The wordless guidance of a screen (game/tools/guide.h): after `wait` seconds of waiting, a ring
    pulses round the next thing to take and a hand glides from it to where it goes. `steps` is the way
    through the screen, one line a step: "KIND THING [PLACE ...] [when FLAG] [unless FLAG]". It goes
    after everything of its screen, so that it is drawn on top; its hand's fingertip is at its place."""
    return obj(name, size=(0, 0), audio={"clip": "sfx/oops", "volume": 0.5},
               components=[comp("Guide", steps=steps, hand=f"{name}Hand", halo=f"{name}Halo", wait=wait,
                                again=again)],
               children=[
                   obj(f"{name}Halo", size=(200, 200), image=img("Pelu_UI/common/guide_halo", on=False, raycast=False)),
                   obj(f"{name}Hand", size=(120, 144), pivot=(0.46, 0.97),
                       image=img("Pelu_UI/common/guide_hand", on=False, raycast=False)),
               ])


# The way through each treatment screen, for its guide (the guidance hand).
WEIGHT_STEPS = ["tap WeighButton", "tap NextWeightScreen"]
CHECKUP_STEPS = [
    "drag TemperatureBtn TemperatueColl",
    "drag BpBtn HandColl",
    "tap XrayBtn",
    "tap XrayStartButton",
    "tap DoneButton",
    "drag InjectionBtn LegColl HandColl",
    "push Plunger when InjectionFillingReady",
    "drag TopLightOff LegColl HandColl",
    "tap NextGameplay1",
]
WOUND_STEPS = [
    "rub trayCotton oitment unless oitmentBool",
    "drag trayKnife knifeCollider unless knifeBool",
    "cut trayKnife when knifeBool",
    "drag trayScissor2 scissor2Collider unless scissor1Bool",
    "drag trayScissor1 scissor1Collider unless scissor2Bool",
    "drag trayCamera cameraCollider unless cameraBool",
    "drag Tool1clamp bone1 unless bone1Surgery",
    "drag Tool1clamp bone2 when bone1Surgery unless bone2Surgery",
    "drag Tool1clamp bone3 when bone2Surgery unless bone3Surgery",
    "drag dropperTray dropperCollide unless dropperCollide",
    "tap dropper when dropperCollide",
    "drag needle stichCollider1 when canStich1",
    "drag needle stichCollider2 when canStich2",
    "drag needle stichCollider3 when canStich3",
    "drag needle stichCollider4 when canStich4",
    "tap NextGameplay2",
]
DRESSING_STEPS = [
    "drag bandageMove legColl HandCollider",
    "drag legClip legColl HandCollider",
    "tap GameCompleteButton",
]
