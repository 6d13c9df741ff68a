"""One demonstration scene: the showcase's pieces with the camera, the character, the
switcher and the label around them."""

from townlib import props
from townlib.prefab import BoxRegistry, Node

from gamescene.jsonfmt import vec
from gamescene.nodes import obj

from . import showcases

CHARACTER = "Character"
PROP_CLASSES = tuple(props.TWO_WAY) + tuple("TVOnOff_" + p for p in props.TV_PROGRAMMES) + ("tapS",)
CONTROLLER_STATES = ["Idle_A", "Idle_C", "Locomotion", "Jump", "Cute1"]
CONTROLLER_PARAMETERS = [{"name": "Speed"}, {"name": "Direction"}, {"name": "JumpHeight"}, {"name": "GravityControl"},
                         {"name": "Jump", "kind": "Bool"}, {"name": "Cute1", "kind": "Bool"}]


def _when(parameter, mode, threshold=0):
    return {"parameter": parameter, "mode": mode, "threshold": threshold}


# Standing and moving by Speed, a jump while moving, the cute wave while standing.
CONTROLLER_TRANSITIONS = [
    {"from": "Idle_A", "to": "Locomotion", "duration": 0.15, "conditions": [_when("Speed", "Greater", 0.1)]},
    {"from": "Idle_C", "to": "Locomotion", "duration": 0.15, "conditions": [_when("Speed", "Greater", 0.1)]},
    {"from": "Locomotion", "to": "Idle_A", "duration": 0.2, "conditions": [_when("Speed", "Less", 0.1)]},
    {"from": "Locomotion", "to": "Jump", "duration": 0.1, "conditions": [_when("Jump", "IfTrue")]},
    {"from": "Jump", "to": "Locomotion", "duration": 0.2, "exitTime": 0.9},
    {"from": "Idle_A", "to": "Cute1", "duration": 0.15, "conditions": [_when("Cute1", "IfTrue")]},
    {"from": "Cute1", "to": "Idle_A", "duration": 0.2, "exitTime": 0.95},
]


def pieces(content):
    """The showcase's nodes (as JSON) and the bounds (lo, hi) of its pieces."""
    registry = BoxRegistry()
    Node.registry = registry
    root = Node("Showcase")
    content(root)
    Node.registry = None
    lo = [min(b.lo(a) for b in registry.boxes) for a in range(3)]
    hi = [max(b.hi(a) for b in registry.boxes) for a in range(3)]
    return root.to_json(), lo, hi


def _set_player(node):
    """The demonstration character operates the showcase's doors, windows, TV sets and taps."""
    for comp in node.get("components", []):
        if comp["type"] in PROP_CLASSES:
            comp.setdefault("fields", {})["Player"] = CHARACTER
    for kid in node.get("children", []):
        _set_player(kid)


def _camera(reg, kind, position, heading):
    comps = [reg.component("Camera", {"fieldOfView": 60, "farClip": 600, "clearColor": [0.62, 0.75, 0.9, 1]})]
    if kind == showcases.FLY:
        comps += [reg.component("Fly", {}), reg.component("CharacterMover", {"height": 1.6, "radius": 0.3})]
    else:
        comps.append(reg.component("CameraFreeflight", {}))
    return obj("MainCamera", *comps, tag="MainCamera", position=position, rotation=(12, heading, 0))


def _character(reg, position):
    return obj(CHARACTER,
               reg.component("Animator", {"states": CONTROLLER_STATES, "defaultState": "Idle_A", "rig": "Humanoid",
                                          "parameters": CONTROLLER_PARAMETERS, "transitions": CONTROLLER_TRANSITIONS}),
               reg.component("CapsuleCollider", {"radius": 0.3, "height": 1.7, "center": [0, 0.85, 0]}),
               reg.component("PhysicsBody", {"mass": 60, "freezeRotation": True}),
               reg.component("controller", {}),
               reg.component("CharacterRenderer", {"topColor": [0.9, 0.35, 0.45, 1], "bottomColor": [0.2, 0.2, 0.35, 1]}),
               position=position)


def _help(reg, name, switcher):
    """The scene's name and keys at the top left of the screen."""
    keys = len(showcases.KEYS[switcher])
    look = "Mouse: look" if switcher == showcases.WINE and name == "Props Furniture Showcase" else "Right mouse: look"
    text = f"{name}\nKeys 1-{keys}: showcases   Esc: quit\n{look}   W/S A/D: fly   Shift: faster"
    return obj("Help",
               reg.component("Canvas", {"sortingOrder": 5, "matchWidthOrHeight": 1}),
               children=[obj("Panel",
                             reg.component("UiRect", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                      "anchoredPosition": [10, -10], "sizeDelta": [380, 70]}),
                             reg.component("Image", {"color": [0.1, 0.1, 0.12, 0.75]}),
                             children=[obj("Line",
                                           reg.component("UiRect", {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                    "sizeDelta": [-16, -8]}),
                                           reg.component("Text", {"text": text, "fontSize": 14, "color": [1, 1, 1, 1],
                                                                  "alignment": "MiddleLeft"}))])])


def _sign(reg, name, position):
    """A sign with the scene's name above the character, always turned toward the camera."""
    return obj("Sign",
               reg.component("Canvas", {"renderMode": "WorldSpace", "worldUnitsPerPixel": 0.01}),
               reg.component("UiRect", {"sizeDelta": [560, 60]}),
               reg.component("UIRotateScript", {}),
               children=[obj("Board",
                             reg.component("UiRect", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}),
                             reg.component("Image", {"color": [0.95, 0.92, 0.8, 0.9]}),
                             children=[obj("Name",
                                           reg.component("UiRect", {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                    "sizeDelta": [0, 0]}),
                                           reg.component("Text", {"text": name, "fontSize": 28,
                                                                  "color": [0.15, 0.12, 0.1, 1],
                                                                  "alignment": "MiddleCenter"}))])],
               position=position)


def build_scene(reg, name, content, switcher, camera):
    showcase, lo, hi = pieces(content)
    _set_player(showcase)
    cx = (lo[0] + hi[0]) / 2
    size = max(hi[0] - lo[0], hi[2] - lo[2])
    front = lo[2] - 3.0  # the character waits in front (south) of the showcase
    cam_back = max(6.0, size * 0.6)
    ground, sun = ground_and_sun(reg, lo, hi)
    return {"format": 1, "name": name, "objects": [
        obj("SceneSwitcher", reg.component(switcher, {})),
        ground,
        sun,
        showcase,
        _character(reg, (cx, -0.2, front)),
        _camera(reg, camera, (cx, 1.6 + size * 0.18, front - cam_back), 0),
        _sign(reg, name, (cx, 3.0, front)),
        _help(reg, name, switcher),
    ]}


def ground_and_sun(reg, lo, hi):
    """A lawn under the showcase, wide around it, and the sun."""
    cx, cz = (lo[0] + hi[0]) / 2, (lo[2] + hi[2]) / 2
    size = max(hi[0] - lo[0], hi[2] - lo[2])
    ground = obj("Ground",
                 reg.component("MeshRenderer", {"mesh": "Box", "color": [0.45, 0.58, 0.38, 1], "castShadows": False}),
                 reg.component("BoxCollider", {"isStatic": True}),
                 position=(cx, -0.3, cz), scale=(size + 80, 0.2, size + 80))
    sun = obj("Sun",
              reg.component("DirectionalLight", {"color": [1, 0.96, 0.9], "ambient": [0.45, 0.46, 0.5], "shadows": True,
                                                 "shadowDistance": 80}),
              reg.component("RenderSettings", {"fog": True, "fogColor": [0.62, 0.75, 0.9], "fogStart": 150, "fogEnd": 500}),
              rotation=(50, -30, 0))
    return ground, sun
