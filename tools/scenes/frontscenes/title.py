"""TitleScene: the title over the school, the start button (Return, a controller's A or
Start), the language button (a controller's Y; its label shows the current language's name,
the other captions follow the language), the cross-promotion panel and room for the banner at
the top centre."""

from gamescene.nodes import obj
from gamescene.ui import BOTTOM, BOTTOM_LEFT, INK, TOP, WHITE, canvas, fill, image, label, rect, text

from . import backdrop
from .widgets import big_button, promotion_panel, relabel_panel, shortcut

MANAGER = "TitleManager"
SHADOW = [0.05, 0.08, 0.2, 0.55]
LANGUAGE_COLOR = [0.2, 0.45, 0.85, 0.95]


def _logo(reg):
    # A drop shadow under the name so it reads against the sky and the school alike.
    # Japanese lines are taller than Latin ones at the same size: room for either.
    return obj("Logo", rect(TOP, (0, -60), (940, 148), pivot=(0.5, 1)), children=[
        label("Shadow", None, rect(TOP, (4, -4), (940, 144), pivot=(0.5, 1)), 96, SHADOW, "MiddleCenter", wrap=False,
              registry=reg, key="TitleName"),
        label("Name", None, rect(TOP, (0, 0), (940, 144), pivot=(0.5, 1)), 96, WHITE, "MiddleCenter", wrap=False,
              registry=reg, key="TitleName"),
    ])


def _language(reg):
    # The manager switches and saves the language and relabels the screen; then the panel reads
    # the saved language again and relabels itself.
    binds = [b for b in [reg.binding(MANAGER, MANAGER, "ChangeLanguage")] if b] + relabel_panel(reg)
    return obj("Language", rect(BOTTOM_LEFT, (24, 24), (260, 118)), children=[
        obj("Caption", rect(TOP, (0, 0), (260, 34), pivot=(0.5, 1)), image([0.05, 0.08, 0.2, 0.6], raycast=False),
            children=[label("Text", None, fill(), 22, WHITE, "MiddleCenter", wrap=False, registry=reg,
                            key="Language")]),
        obj("LanguageButton", rect(BOTTOM, (0, 0), (260, 80)), image(LANGUAGE_COLOR),
            reg.component("Button", {"onClick": binds}), shortcut(reg, "Button Y"),
            children=[obj("Label", fill(6, 2, 6, 2), text("English", 36, WHITE, "MiddleCenter", wrap=False))]),
    ])


def scene(reg):
    ui = canvas("Canvas", 0, [
        _logo(reg),
        big_button(reg, "StartButton", "Start", rect(BOTTOM, (0, 56), (320, 110)),
                   [reg.binding(MANAGER, MANAGER, "PushStartButton")], ink=INK, button="Submit"),
        _language(reg),
        promotion_panel(reg),
    ])
    manager = obj(MANAGER, reg.component(MANAGER, {
        "textLanguage": "Canvas/Language/LanguageButton/Label", "selectOther": "Canvas/SelectOther"}))
    return {"format": 1, "name": "TitleScene", "objects": [
        backdrop.world(reg),
        backdrop.camera(reg, (0, 3.0, 15), -4, 50),
        backdrop.sun(reg),
        ui,
        manager,
    ]}
