"""Pieces that several screens share, in the scene-file format of scene_kit.

Every treatment screen has the same controls along the top of the canvas: the settings button at the top
left, with the home and music buttons folded under it; restart and pause beside it; the screen's next
control on the right; the countdown "Timer" (counted but not shown: a child is never hurried); the star
particles; the pause and exit popups, each on a layer of its own that moves on top when it opens; and
the scene's "SoundEffects" object with the twelve effect clips.
"""
from scene_kit import call, comp, img, obj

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
    return obj(name, pos=pos, size=size, image=img(sprite, on=on), button={"onClick": [call(handler, target)]},
               **extra)


def popup_layer(name, kind, fields, parent, panel, buttons, extra=None):
    """A popup: its component on a layer of the canvas (moved on top when it opens), a dimmed container that
    is inactive in the data, and a panel at scale 0 that the popup scales up."""
    return obj(name, components=[comp(kind, **fields)], children=[
        *(extra or []),
        obj(parent, active=False, size=(1280, 720), image=img("Pelu_UI/common/dim", color=[0, 0, 0, 0.5]),
            children=[obj(panel, size=(520, 340), scale=(0, 0, 0), image=img(f"Pelu_UI/common/{kind.lower()}_panel"),
                          children=[obj(b, pos=p, size=(160, 90), image=img(f"Pelu_UI/common/{b}"),
                                        button={"onClick": [call(handler, name)]}) for b, p, handler in buttons])]),
    ])


def exit_layer(is_main_menu=False, exit_delay=3, button_pos=(560, -290)):
    """The exit popup (back key; on the main menu also its exit button)."""
    return popup_layer("ExitLayer", "Exit", {"exitPopupParent": "ExitPopupParent", "popup": "ExitPopupPanel",
                                             "exitButtonGO": "ExitButton", "isMainMenu": is_main_menu,
                                             "exitDelay": exit_delay},
                       "ExitPopupParent", "ExitPopupPanel",
                       [("YesButton", (-110, -60), "Exit.YesClick"), ("NoButton", (110, -60), "Exit.NoClick")],
                       extra=[obj("ExitButton", pos=button_pos, size=(90, 90),
                                  image=img("Pelu_UI/common/exit_button"),
                                  button={"onClick": [call("Exit.ExitClicked", "ExitLayer")]})])


def pause_layer():
    return popup_layer("PauseLayer", "Pause", {"pausePopupParent": "PausePopupParent", "popup": "PausePopupPanel",
                                               "selectionSceneIndex": SELECTION_INDEX},
                       "PausePopupParent", "PausePopupPanel",
                       [("ResumeButton", (-110, -60), "Pause.ResumeClick"), ("PauseHomeButton", (110, -60),
                                                                             "Pause.Home")])


def settings_panel(owner, owner_kind, pos=(-560, 290), home_handler=None):
    """The settings button with the home and music buttons folded under it."""
    return obj("SettingPanel", pos=pos, children=[
        obj("HomeButton", size=(90, 90), image=img("Pelu_UI/common/home_button"),
            button={"onClick": [call(home_handler or f"{owner_kind}.HomeButtonClick", owner)]}),
        obj("SoundButton", size=(90, 90), image=img("Pelu_UI/2- Selection Screen/sound_on_button"),
            button={"onClick": [call(f"{owner_kind}.musicButton", owner)]}),
        obj("SettingButton", size=(100, 100), image=img("Pelu_UI/common/setting_button"),
            button={"onClick": [call(f"{owner_kind}.settingBtnClick", owner)]}),
    ])


def star_particles():
    return obj("StarParticles", size=(10, 10), particles={"lifetime": 1, "count": 30})


def treatment_controls(next_control):
    """The canvas children every treatment screen ends with, `next_control` being its next button."""
    return [
        next_control,
        star_particles(),
        obj("RestartButton", pos=(-440, 290), size=(90, 90), image=img("Pelu_UI/common/restart_button"),
            button={"onClick": [call("TouchTools.RestartButtonClick", GM)]}),
        obj("PauseButton", pos=(-330, 290), size=(90, 90), image=img("Pelu_UI/common/pause_button"),
            button={"onClick": [call("Pause.PauseClicked", "PauseLayer")]}),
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
    and a handle that travels along with the fill."""
    return obj(name, active=False, size=(1280, 720), image=img("Pelu_UI/common/loading_bg"),
               components=[comp("loadingImg", injection_fillimg=f"{name}InjectionFill",
                                loadingFillimg=f"{name}BarFill", value=rate, isFill=True,
                                injection_Handle=f"{name}Handle")],
               children=[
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
