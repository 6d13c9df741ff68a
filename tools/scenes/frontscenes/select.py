"""CharacterSelectScene: the five playable characters on a stage in the schoolyard, one shown
at a time, each the game's own procedural model in its colours; previous / next arrows (the
arrow keys, a controller's d-pad or shoulders), the start button (Return, a controller's A or
Start), the loading canvas (bar at the load's progress), the second loading panel with its
percent text, the cross-promotion panel and room for the banner at the top centre."""

from gamescene import player as game_player
from gamescene.looks import figure
from gamescene.nodes import obj
from gamescene.ui import BOTTOM, CENTER, INK, LEFT, RIGHT, TOP, WHITE, canvas, fill, image, label, rect, text

from . import backdrop
from .widgets import ARROW_COLOR, big_button, promotion_panel, shortcut

MANAGER = "CharacterSelectManager"
SELECTABLE = range(5)  # CharacterNames: Vuz 0, Riraro 1, Zevovo 2, Rizize 3, Radud 4
STAGE = [0.78, 0.74, 0.7, 1]
PLATE = [0.05, 0.08, 0.2, 0.55]
BAR_BACK = [0.2, 0.22, 0.28, 1]
BAR_FILL = [0.35, 0.75, 1.0, 1]
SHADE = [0.05, 0.08, 0.2, 0.55]


def _name_plate(reg, n):
    """The character's name (a caption, katakana in Japanese) on a canvas of its own below the
    model's object, so it shows and hides with the model."""
    return canvas("NamePlate", 0, [
        obj("Plate", rect(RIGHT, (-170, 120), (220, 56), pivot=(1, 0.5)), image(PLATE, raycast=False), children=[
            label("Text", None, fill(), 34, WHITE, "MiddleCenter", wrap=False, registry=reg, key=f"CharacterName{n}")]),
    ])


def _characters(reg):
    colors = dict(game_player.MODELS)
    models = []
    for n in SELECTABLE:
        models.append(obj(f"Character{n}",
                          reg.component("Character", {"iCharacterNo": n}),
                          reg.component("Animator", {"states": ["Idle", "Walk", "Greet"], "defaultState": "Idle"}),
                          figure(reg, colors[n]),
                          children=[_name_plate(reg, n)],
                          active=n == 1))
    return obj("Characters", children=[
        backdrop.box(reg, "Stage", (0, 0.05, 0), (1.9, 0.05, 1.9), STAGE, shape="Cylinder"),
        *models,
    ])


def _bar(reg, name, r):
    return obj(name, r, reg.component("Slider", {"minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
                                                 "fillRect": "./Fill"}), children=[
        obj("Background", fill(), image(BAR_BACK, raycast=False)),
        obj("Fill", {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}},
            image(BAR_FILL, raycast=False)),
    ])


def _carousel(reg):
    m = lambda op: reg.binding(MANAGER, MANAGER, op)  # noqa: E731
    arrow = lambda name, glyph, anchor, x, op, button: obj(  # noqa: E731
        name, rect(anchor, (x, 20), (120, 150)), image(ARROW_COLOR),
        reg.component("Button", {"onClick": [b for b in [m(op)] if b]}), shortcut(reg, button),
        children=[obj("Label", fill(), text(glyph, 72, INK, "MiddleCenter", wrap=False))])
    heading = obj("Heading", rect(TOP, (0, -62), (620, 64), pivot=(0.5, 1)), image(SHADE, raycast=False), children=[
        label("Text", None, fill(10, 4, 10, 4), 36, WHITE, "MiddleCenter", wrap=False, registry=reg,
              key="ChooseCharacter"),
    ])
    loading_ui = obj("LoadingUi", rect(BOTTOM, (0, 60), (640, 90)), image(SHADE, raycast=False), children=[
        obj("TextProgress", rect(TOP, (0, -4), (600, 40), pivot=(0.5, 1)), text("0%", 30, WHITE, "MiddleCenter",
                                                                                wrap=False)),
        _bar(reg, "Slider", rect(BOTTOM, (0, 14), (600, 24))),
    ])
    return canvas("CanvasUI", 0, [
        heading,
        arrow("ButtonPrev", "◀", LEFT, 28, "ButtonPrev", "Previous"),
        arrow("ButtonNext", "▶", RIGHT, -28, "ButtonNext", "Next"),
        big_button(reg, "ButtonStart", "Start", rect(BOTTOM, (0, 40), (320, 110)), [m("ButtonStart")],
                   button="Submit"),
        loading_ui,
    ])


def _now_loading(reg):
    return canvas("CanvasNowLoading", 10, [
        obj("Shade", fill(), image([0.05, 0.07, 0.12, 0.8])),
        label("Text", None, rect(CENTER, (0, 20), (700, 70)), 44, WHITE, "MiddleCenter", wrap=False, registry=reg,
              key="NowLoading"),
        _bar(reg, "SliderNowLoading", rect(CENTER, (0, -80), (700, 28))),
    ], active=False)


def _promotion_canvas(reg):
    # Its own canvas above the carousel, so hiding the carousel's buttons leaves it alone.
    return canvas("Canvas", 1, [promotion_panel(reg)])


def scene(reg):
    fields = {
        "characterList": [f"Characters/Character{n}" for n in SELECTABLE],
        "buttonPrev": "CanvasUI/ButtonPrev", "buttonNext": "CanvasUI/ButtonNext", "buttonStart": "CanvasUI/ButtonStart",
        "canvasUI": "CanvasUI", "canvasNowLoading": "CanvasNowLoading",
        "sliderNowLoading": "CanvasNowLoading/SliderNowLoading",
        "LoadingUi": "CanvasUI/LoadingUi", "Slider": "CanvasUI/LoadingUi/Slider",
        "textProgress": "CanvasUI/LoadingUi/TextProgress",
        "selectOther": "Canvas/SelectOther",
    }
    return {"format": 1, "name": "CharacterSelectScene", "objects": [
        backdrop.world(reg),
        _characters(reg),
        backdrop.camera(reg, (0, 1.6, 6.0), 6.7, 38),
        backdrop.sun(reg),
        _carousel(reg),
        _now_loading(reg),
        _promotion_canvas(reg),
        obj(MANAGER, reg.component(MANAGER, fields)),
    ]}
