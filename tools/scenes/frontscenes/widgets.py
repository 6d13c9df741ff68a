"""Widgets shared by the front-end screens: big captioned buttons and the cross-promotion
panel. Every caption is a key of the game's caption table, shown in the chosen language.

Screens are laid out in the canvas scaler's reference units (1280 x 590, matched half by
width and half by height): a landscape phone sees about 1280 x 590 of them, a desktop 4:3
window about 1000 x 750, a wide 2400 x 1080 phone about 1300 x 580. Everything is anchored to
the edge or corner it belongs to; the top centre stays clear for the banner, which the ad
service draws on a black band across the top.
"""

from gamescene.nodes import obj
from gamescene.ui import BOTTOM_RIGHT, INK, WHITE, fill, image, label, rect, text

PROMO = "Canvas/SelectOther"
START_COLOR = [0.98, 0.62, 0.18, 1]
ARROW_COLOR = [1, 1, 1, 0.9]
PANEL_COLOR = [0.1, 0.12, 0.2, 0.82]
ENTRY_COLOR = [0.97, 0.97, 1, 0.95]


def shortcut(reg, button):
    """The key-map button (keys, controller buttons) that clicks the button it sits on."""
    return reg.component("ButtonShortcut", {"button": button})


def big_button(reg, name, key, r, bindings, color=START_COLOR, ink=INK, size=52, button=None):
    """A big button with the caption `key` of the caption table, in one line; `button` names the
    key-map button that clicks it too."""
    kept = [b for b in bindings if b is not None]
    extra = [shortcut(reg, button)] if button else []
    return obj(name, r, image(color), reg.component("Button", {"onClick": kept} if kept else {}), *extra, children=[
        label("Label", None, fill(6, 4, 6, 4), size, ink, "MiddleCenter", wrap=False, registry=reg, key=key)])


def promotion_panel(reg, owner_path=PROMO):
    """The panel of two other apps, bottom right; inactive until its screen's manager shows it.
    Its entries call SelectOtherApp with 0 and 1; their labels are the panel's title texts,
    which it sets in the saved language (again when relabel_panel's bindings ask it to)."""
    entries = []
    for i in range(2):
        entries.append(obj(f"App{i}", rect((0.5, 1), (0, -58 - i * 66), (272, 58), pivot=(0.5, 1)),
                           image(ENTRY_COLOR),
                           reg.component("Button", {"onClick": [b for b in [
                               reg.binding(owner_path, "SelectOther", "SelectOtherApp", i)] if b]}),
                           children=[obj("Title", fill(10, 2, 10, 2), text("", 24, INK, "MiddleCenter", wrap=False))]))
    fields = {"textAppTitle": [f"{owner_path}/App{i}/Title" for i in range(2)]}
    return obj("SelectOther", rect(BOTTOM_RIGHT, (-24, 24), (300, 200)), image(PANEL_COLOR, raycast=False),
               reg.component("SelectOther", fields), active=False, children=[
                   label("Heading", None, rect((0.5, 1), (0, -6), (284, 44), pivot=(0.5, 1)), 24, WHITE,
                         "MiddleCenter", wrap=False, registry=reg, key="MoreGames"),
               ] + entries)


def relabel_panel(reg, owner_path=PROMO):
    """The bindings that make the panel read the saved language again and label itself in it,
    for a control that changes the language."""
    return [b for b in (reg.binding(owner_path, "SelectOther", op) for op in ("LoadLanguage", "SetLanguage")) if b]
