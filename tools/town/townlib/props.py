"""The behaviours of the town's operable props: hinged and sliding doors, sliding paper doors,
inner window panes, TV sets and taps. Each prop object keeps its piece (mesh and collider, so
its behaviour catches the pointer) and gains its Animator, its behaviour and a StateMotion:
the keyed transform tracks that make the states it plays move it (a swing about the hinge, a
slide along the wall, the screen going dark, the water running).

The behaviours' `Player` is not set here: the scene that places the town sets it (the game
scene through prefab overrides, see tools/scenes/gamescene/prop_players.py).
"""

SWING_SECONDS = 0.5
SLIDE_SECONDS = 0.5
SWING_DEGREES = 95.0

# Behaviour -> (animation player field, open state, close state)
TWO_WAY = {
    "FlipOpenClose": ("Flip", "FlipOpen", "FlipClose"),
    "FlipOpenClose1": ("Flip1", "FlipOpen1", "FlipClose1"),
    "SlideDoor": ("Slide", "SlideOpen", "SlideClose"),
    "Shoji_DoorSlide": ("ShojiSlide", "Shoji_Open", "Shoji_Close"),
    "Window_Slide": ("WindowSlide", "Window Slide Open", "Window Slide Close"),
}
TV_PROGRAMMES = ("Cooking", "Interview", "Nature", "Sport")
# The picture each programme shows (the screen's colour while it is on).
PROGRAMME_COLOURS = {
    "Cooking": [0.95, 0.62, 0.30, 1],
    "Interview": [0.45, 0.62, 0.95, 1],
    "Nature": [0.35, 0.80, 0.40, 1],
    "Sport": [0.30, 0.75, 0.55, 1],
}
REST = "Closed"  # the first state of a door's controller: no track, the rest pose


def _animator(states, default):
    return {"type": "Animator", "fields": {"states": states, "defaultState": default, "rig": "None"}}


def _key(t, **values):
    key = {"t": t}
    for name, v in values.items():
        key[name] = [round(float(c), 4) for c in v]
    return key


def _motion(tracks, animator=None):
    fields = {"tracks": tracks}
    if animator:
        fields["animator"] = animator
    return {"type": "StateMotion", "fields": fields}


def two_way(node, behaviour, slide=None, swing=None):
    """Makes `node` (closed at rest) a door or window of the family. slide: the offset (x, y, z)
    of the open position; swing: (pivot in the node's unit box, yaw in degrees) of a hinge."""
    field, open_state, close_state = TWO_WAY[behaviour]
    if slide is not None:
        opened = {"position": slide}
        pivot = (0, 0, 0)
        seconds = SLIDE_SECONDS
    else:
        pivot, yaw = swing
        opened = {"rotation": (0, yaw, 0)}
        seconds = SWING_SECONDS
    tracks = [
        {"state": open_state, "pivot": list(pivot), "keys": [_key(0), _key(seconds, **opened)]},
        {"state": close_state, "pivot": list(pivot), "keys": [_key(0, **opened), _key(seconds)]},
    ]
    node.components += [
        _animator([REST, open_state, close_state], REST),
        {"type": behaviour, "fields": {field: ".", "open": False}},
        _motion(tracks),
    ]


def tv(tv_node, screen_node, programme):
    """A TV set on `tv_node`; its screen (a sibling piece) shrinks to a dark line when it is
    switched off and opens up again with the programme."""
    behaviour = "TVOnOff_" + programme
    tv_node.components += [
        _animator([programme, "Off"], programme),
        {"type": behaviour, "fields": {programme: ".", "Off": False}},
    ]
    flat = (1, 0.02, 1)
    screen_node.components[0]["fields"]["color"] = PROGRAMME_COLOURS[programme]
    screen_node.components.append(_motion([
        {"state": "Off", "keys": [_key(0), _key(0.25, scale=flat)]},
        {"state": programme, "keys": [_key(0, scale=flat), _key(0.25)]},
    ], animator="../" + tv_node.name))


def tap(tap_node, water_node):
    """A tap on `tap_node`; its water (a sibling piece hanging from the spout) runs down while
    it pours and draws back up when it stops."""
    tap_node.components += [
        _animator(["Still", "Pour", "Pour1"], "Still"),
        {"type": "tapS", "fields": {"TapPour": ".", "pouring": False}},
    ]
    dry = (1, 0.001, 1)
    top = (0, 0.5, 0)
    water_node.components.append(_motion([
        {"state": "Still", "pivot": list(top), "keys": [_key(0, scale=dry)]},
        {"state": "Pour", "pivot": list(top), "keys": [_key(0, scale=dry), _key(0.3)]},
        {"state": "Pour1", "pivot": list(top), "keys": [_key(0), _key(0.3, scale=dry)]},
    ], animator="../" + tap_node.name))
