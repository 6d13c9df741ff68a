"""The player object of the town's operable props.

The town prefab gives its doors, windows, TV sets and taps their behaviours without `Player`
(the prefab knows no player); the game scene sets it on every one of them with prefab
overrides ("schoolInternal/Doors1F/...:FlipOpenClose.Player": "PlayerGroup/Player").
"""

PLAYER = "PlayerGroup/Player"

PROP_CLASSES = (
    "FlipOpenClose", "FlipOpenClose1", "SlideDoor", "Shoji_DoorSlide", "Window_Slide",
    "TVOnOff_Cooking", "TVOnOff_Interview", "TVOnOff_Nature", "TVOnOff_Sport", "tapS",
)


def _walk(node, path, out):
    for comp in node.get("components", []):
        if comp.get("type") in PROP_CLASSES:
            out[f"{path}:{comp['type']}.Player"] = PLAYER
    for kid in node.get("children", []):
        _walk(kid, f"{path}/{kid['name']}" if path else kid["name"], out)


def overrides(reg, town_root):
    """Prefab overrides setting Player on every prop of the town (only registered classes)."""
    found = {}
    for kid in town_root.get("children", []):
        _walk(kid, kid["name"], found)
    return reg.overrides(found) if found else None
