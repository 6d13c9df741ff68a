"""The procedural figure a person, an animal or a player model is drawn as: the renderer's
CharacterRenderer (colours by part, humanoid or four-legged rig), posed from the Animator
on its object or the first one below it."""

FIGURE = "CharacterRenderer"


def figure(reg, fields):
    return reg.component(FIGURE, fields)


def figure_overrides(values):
    """Prefab overrides of the figure's fields: {"skinColor": ...} -> {"CharacterRenderer.skinColor": ...}."""
    return {f"{FIGURE}.{k}": v for k, v in values.items()}
