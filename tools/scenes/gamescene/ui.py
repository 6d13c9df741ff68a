"""Screen widgets: rectangles, texts, images, buttons and canvases.

Screens are laid out in reference units of REFERENCE, the canvas scaler's design
size. The scaler expands: it scales by the smaller of the width and height ratios, so
every window shows at least 1280 x 590 units (an 800 x 600 window 1280 x 960, a 16:9
window 1280 x 720, a wide phone about 1311 x 590) and a layout that fits the reference
fits everywhere. Everything is anchored to the edge or corner it belongs to.
"""

import programdata

from .jsonfmt import vec
from .nodes import obj

REFERENCE = (1280, 590)

WHITE = [1, 1, 1, 1]
INK = [0.12, 0.12, 0.14, 1]
PANEL = [0.08, 0.1, 0.16, 0.86]
DIM = [0, 0, 0, 0.55]
BUTTON = [0.94, 0.95, 0.97, 0.95]
ACCENT = [0.95, 0.55, 0.2, 0.95]
CLEAR = [1, 1, 1, 0]

TOP_LEFT, TOP, TOP_RIGHT = (0, 1), (0.5, 1), (1, 1)
LEFT, CENTER, RIGHT = (0, 0.5), (0.5, 0.5), (1, 0.5)
BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT = (0, 0), (0.5, 0), (1, 0)


def caption_en(key):
    """The English caption `key` of the game's caption table (game/frontend/captions.cpp, read
    from the program), which the program swaps for the chosen language; the scene shows it
    until then."""
    captions = programdata.table("captions")
    if key not in captions:
        raise KeyError(f"caption '{key}' is not in the program's caption table (game/frontend/captions.cpp)")
    return captions[key]["en"]


def captioned(registry, key):
    """The Text's companion that names its caption."""
    return registry.component("CaptionLabel", {"key": key})


def rect(anchor, pos, size, pivot=None, anchor_max=None):
    """A rectangle of `size` whose pivot (default: the anchor) sits `pos` from the anchor."""
    return {"type": "UiRect", "fields": {
        "anchorMin": vec(*anchor), "anchorMax": vec(*(anchor_max or anchor)),
        "pivot": vec(*(pivot or anchor)), "anchoredPosition": vec(*pos), "sizeDelta": vec(*size)}}


def fill(left=0, bottom=0, right=0, top=0):
    """A rectangle covering its parent, inset by the margins."""
    return {"type": "UiRect", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
        "anchoredPosition": vec((left - right) / 2, (bottom - top) / 2),
        "sizeDelta": vec(-(left + right), -(bottom + top))}}


def image(color, raycast=True):
    f = {"color": color}
    if not raycast:
        f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def text(value, size=18, color=WHITE, align="MiddleCenter", wrap=True):
    f = {"text": value, "fontSize": size, "color": color, "alignment": align}
    if not wrap:
        f["wrap"] = False
    return {"type": "Text", "fields": f}


def label(name, value, r, size=18, color=WHITE, align="MiddleLeft", active=None, wrap=True, registry=None, key=None):
    """A text; with a caption `key` (and the registry) it shows that caption of the table."""
    if key is not None:
        return obj(name, r, text(caption_en(key), size, color, align, wrap), captioned(registry, key), active=active)
    return obj(name, r, text(value, size, color, align, wrap), active=active)


def button(registry, name, caption, r, bindings, size=18, color=BUTTON, ink=INK, active=None,
           label_name="Label", key=None, shortcut=None):
    """A button: its image shows the state, its Label child the caption (the table's caption
    `key` when given). `shortcut` names the key-map button (a key, a controller button) that
    clicks it too; of several shown, the topmost clicks."""
    kept = [b for b in bindings if b is not None]
    caption_comps = [text(caption, size, ink, "MiddleCenter")]
    if key is not None:
        caption_comps = [text(caption_en(key), size, ink, "MiddleCenter"), captioned(registry, key)]
    extra = [registry.component("ButtonShortcut", {"button": shortcut})] if shortcut else []
    return obj(name, r, image(color), registry.component("Button", {"onClick": kept} if kept else {}), *extra,
               children=[obj(label_name, fill(6, 2, 6, 2), *caption_comps)],
               active=active)


def canvas(name, sorting, children, active=None, comps=()):
    return obj(name, fill(), {"type": "Canvas", "fields": {
        "renderMode": "ScreenSpaceOverlay", "sortingOrder": sorting, "referenceResolution": list(REFERENCE),
        "scaleMode": "Expand", "matchWidthOrHeight": 0.5}}, *comps, children=children, active=active)


def window(name, r, title, children, color=PANEL, title_size=26):
    """A panel with a title bar along its top."""
    head = label("Title", title, rect(TOP_LEFT, (20, -8), (600, 44), anchor_max=None), title_size)
    return obj(name, r, image(color), children=[head] + children)
