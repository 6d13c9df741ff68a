"""Building blocks of the town generator (tools/town/gen_town.py)."""
