"""The procedural figure a person, an animal or a player model is drawn as.

The renderer's CharacterModel carries the colours and the rig; the game also has an empty
marker class of the same name. The figure is written only when the renderer's class (the
one with a rig) is registered.
"""


def figure(reg, fields):
    if not reg.has_field("CharacterModel", "rig"):
        reg.note("CharacterModel (renderer)", "figures are not drawn yet; only the empty marker class is registered"
                 if reg.has("CharacterModel") else "class not registered")
        return None
    return reg.component("CharacterModel", fields)
