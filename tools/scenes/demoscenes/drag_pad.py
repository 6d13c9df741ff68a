""""Drag Pad Demo": the drag pad scheme, playable on its own. A character in front of the cafe
walks by the on-screen drag pad (bottom left: drag anywhere on it and the character turns
toward the drag, relative to the camera, and walks), and the orbit camera behind it turns by
a drag anywhere else on the screen, zooms by two fingers or the mouse wheel, and also turns
with the right mouse button held. The pad drives the camera once per physics step.

Keys 1-6 open the showcases of the other demonstration scenes and Escape quits, as there.

The game scene keeps the stick scheme (its player rides, sits and teleports with its physics
body); this scene shows the other scheme without mixing the two on one player.
"""

from townlib import buildings

from gamescene.nodes import obj
from gamescene.ui import BOTTOM_LEFT, CENTER, CLEAR, TOP_LEFT, WHITE, canvas, fill, image, rect, text

from . import showcases
from .scene import ground_and_sun, pieces

NAME = "Drag Pad Demo"
PLAYER = "Player"
AREA = "Controls/CameraArea"
PAD = "Controls/Pad"
PAD_COLOR = [1, 1, 1, 0.18]
PIVOT_HEIGHT, DISTANCE, PITCH = 1.3, 5.35, 14
SWITCHER = showcases.SWITCH
HELP = ("Drag the pad (bottom left): walk toward the drag\n"
        "Drag elsewhere, or hold the right mouse button: turn the camera\n"
        f"Two fingers or the mouse wheel: zoom   Keys 1-{len(showcases.KEYS[SWITCHER])}: showcases   Esc: quit")


def _player(reg, position):
    return obj(PLAYER,
               reg.component("Animator", {"states": ["standing", "forward"], "defaultState": "standing",
                                          "rig": "Humanoid"}),
               reg.component("CharacterMover", {"radius": 0.5, "height": 2.0, "center": [0, 1, 0]}),
               reg.component("CharacterRenderer", {"topColor": [0.2, 0.45, 0.8, 1], "bottomColor": [0.2, 0.2, 0.3, 1]}),
               tag="Player", position=position)


def _camera(reg, position):
    return obj("MainCamera",
               reg.component("Camera", {"fieldOfView": 60, "farClip": 600, "clearColor": [0.62, 0.75, 0.9, 1]}),
               tag="MainCamera", position=position, rotation=(PITCH, 0, 0))


def _round(color):
    """A round image (the finger marker's ring) that lets the pointer through."""
    return {"type": "Image", "fields": {"sprite": "finger", "color": color, "raycastTarget": False}}


def _controls(reg):
    area = obj("CameraArea", fill(), image(CLEAR),
               reg.component("CameraController", {
                   "player": PLAYER, "pointerTex": "finger", "piovtY": PIVOT_HEIGHT, "distance": DISTANCE,
                   "orbitButton": "Orbit", "zoomAxis": "Mouse ScrollWheel"}))
    # The pad sizes itself and its ring from the screen height at start; the knob rests at
    # the ring's centre.
    pad = obj("Pad", rect(BOTTOM_LEFT, (30, 30), (295, 295)), image([1, 1, 1, 0.04]),
              reg.component("PlayerController", {"player": PLAYER, "cameraController": AREA,
                                                 "background": f"{PAD}/Ring", "pointer": f"{PAD}/Ring/Knob"}),
              children=[obj("Ring", rect(CENTER, (0, 0), (148, 148), pivot=(0.5, 0.5)), _round([1, 1, 1, 0.5]),
                            children=[obj("Knob", rect(CENTER, (0, 0), (66, 66), pivot=(0.5, 0.5)),
                                          _round([1, 1, 1, 0.9]))])])
    help_panel = obj("Help", rect(TOP_LEFT, (10, -10), (660, 84)), image([0.1, 0.1, 0.12, 0.75], raycast=False),
                     children=[obj("Line", fill(8, 4, 8, 4), text(HELP, 17, WHITE, "MiddleLeft"))])
    return canvas("Controls", 0, [area, pad, help_panel])


def build(reg):
    showcase, lo, hi = pieces(buildings.cafe)
    cx = (lo[0] + hi[0]) / 2
    front = lo[2] - 4.0
    ground, sun = ground_and_sun(reg, lo, hi)
    # The player faces the cafe (+z); the camera starts where the orbit puts it.
    start = (cx, -0.2, front)
    eye = (cx, start[1] + PIVOT_HEIGHT + 1.29, front - 5.19)
    return {"format": 1, "name": NAME, "objects": [
        obj("SceneSwitcher", reg.component(SWITCHER, {})), ground, sun, showcase, _player(reg, start), _camera(reg, eye), _controls(reg)]}
