"""Distance-controlled scenery: small pieces whose "Content" child is shown only while the
player is near (MyLodController: closer than 15 units and within 2 units of height).

The notice boards stand on the school's floors one above the other, so the one upstairs
stays hidden while the player walks the ground floor below it.
"""

from .nodes import obj

# (name, position (x, floor, z), heading, [(mesh, size, offset, colour), ...])
PLANTER = [("Box", (1.6, 0.5, 0.6), (0, 0.25, 0), [0.45, 0.32, 0.2, 1]),
           ("Sphere", (1.4, 0.7, 0.5), (0, 0.75, 0), [0.3, 0.6, 0.25, 1])]
BOARD = [("Box", (1.4, 1.0, 0.08), (0, 1.4, 0), [0.85, 0.8, 0.65, 1]),
         ("Box", (0.08, 1.0, 0.08), (-0.6, 0.5, 0), [0.3, 0.3, 0.32, 1]),
         ("Box", (0.08, 1.0, 0.08), (0.6, 0.5, 0), [0.3, 0.3, 0.32, 1])]
PIECES = [
    ("PlanterEntrance", (31.0, 0.05, 100.0), 0, PLANTER),
    ("PlanterSubway", (-71.0, 0.0, 148.0), 90, PLANTER),
    ("PlanterPark", (-15.0, 0.1, 313.0), 0, PLANTER),
    ("BoardGroundFloor", (8.0, 0.25, -3.0), 180, BOARD),
    ("BoardFirstFloor", (8.0, 4.29, -3.0), 180, BOARD),
]


def scenery(reg):
    kids = []
    for name, pos, heading, parts in PIECES:
        meshes = [obj(f"Part{i}", reg.component("MeshRenderer", {"mesh": mesh, "color": color,
                                                                 "scale": list(size), "offset": list(offset)}))
                  for i, (mesh, size, offset, color) in enumerate(parts)]
        kids.append(obj(name, reg.component("MyLodController"), position=pos, rotation=(0, heading, 0),
                        children=[obj("Content", children=meshes)]))
    return obj("Scenery", children=kids)
