"""Collision layers of the game scene: the persons' sensors meet only the player's layer, so
the broadphase never pairs a sensor with another sensor or with the town. Everything else stays
on layer 0, which meets every layer."""

LAYER_PERSON_SENSOR = 8
LAYER_PLAYER = 9
