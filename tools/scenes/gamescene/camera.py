"""The orbit camera of the game scene: its controller sits on the turn area, so the fingers
and the mouse that turn the player also pitch and zoom the walking camera ("MainCamera").

The stick scheme walks the player along its own heading, so the camera must stay behind that
heading for "stick up" to mean "away from the camera": the turn area's horizontal drag turns
the player (and the camera with it, followHeading), the camera's own orbit only takes the
vertical drag (pitch; xSpeed 0). Two fingers on the area pinch-zoom (the area stops turning
meanwhile), the mouse wheel steps the zoom, and the right mouse button held anywhere drags
like a finger on the area. A controller's right stick turns the player (the area's axes) and
pitches the camera ("Turn Y"). The controller steps itself once per physics step, as there is no
drag pad in this scene to drive it.
"""

import math

from .jsonfmt import vec

PLAYER = "PlayerGroup/Player"
MAIN_CAMERA = "PlayerGroup/MainCamera"
PIVOT_HEIGHT = 1.3
START_DISTANCE = 5.35  # with MainCamera's 14 degrees of pitch: where the camera sits at start


def orbit_camera(reg):
    return reg.component("CameraController", {
        "player": PLAYER, "pointerTex": "finger", "piovtY": PIVOT_HEIGHT, "distance": START_DISTANCE,
        "xSpeed": 0.0, "drivesItself": True, "followHeading": True,
        "orbitButton": "Orbit", "zoomAxis": "Mouse ScrollWheel", "pitchAxis": "Turn Y",
    })


def walking_camera_pose(start, heading, offset, pitch):
    """Where the walking camera stands at start: `offset` behind the player at `start`, turned
    with the player's heading, pitched down `pitch` degrees (position, rotation)."""
    yaw = math.radians(heading)
    x, y, z = offset
    position = (start[0] + x * math.cos(yaw) + z * math.sin(yaw), start[1] + y,
                start[2] - x * math.sin(yaw) + z * math.cos(yaw))
    return vec(*position), vec(pitch, heading, 0)


def turn_area_fields():
    """The turn area's settings that the camera relies on."""
    return {"mouseButton": 1, "stillWhilePinched": True}
