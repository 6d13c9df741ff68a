"""The backdrop behind both front-end screens: sky, schoolyard, the school's front with its
clock, trees and a fence, a camera and the sun. Drawn boxes only (no colliders, nothing the
navigation mesh bakes), so the screens load at once."""

from gamescene.nodes import obj

SKY = [0.56, 0.78, 0.96]
GRASS = [0.45, 0.68, 0.36, 1]
YARD = [0.82, 0.72, 0.55, 1]
WALL = [0.95, 0.93, 0.87, 1]
ROOF = [0.55, 0.27, 0.22, 1]
WINDOW = [0.5, 0.7, 0.9, 1]
FRAME = [0.35, 0.38, 0.42, 1]
TRUNK = [0.45, 0.3, 0.2, 1]
CROWN = [0.3, 0.58, 0.3, 1]
BLOSSOM = [0.98, 0.75, 0.82, 1]


def box(reg, name, position, size, color, shape="Box", shadows=True, rotation=None):
    return obj(name, reg.component("MeshRenderer", {"mesh": shape, "color": color, "castShadows": shadows}),
               position=position, scale=size, rotation=rotation)


def _school(reg):
    """The front of the school, 40 wide, facing +z, its front wall at z = -24."""
    z = -24.0
    parts = [
        box(reg, "Main", (0, 4.5, z - 5), (40, 9, 10), WALL),
        box(reg, "Roof", (0, 9.2, z - 5), (41, 0.5, 10.6), ROOF),
        box(reg, "Tower", (0, 11, z - 2), (7, 4, 5), WALL),
        box(reg, "TowerRoof", (0, 13.2, z - 2), (7.6, 0.5, 5.6), ROOF),
        box(reg, "Clock", (0, 11.2, z + 0.55), (2.4, 0.05, 2.4), [1, 1, 1, 1], shape="Cylinder",
            rotation=(90, 0, 0)),
        box(reg, "ClockHand", (0, 11.6, z + 0.62), (0.12, 0.9, 0.04), FRAME),
        box(reg, "Door", (0, 1.4, z + 0.05), (4, 2.8, 0.1), FRAME),
        box(reg, "Canopy", (0, 3.0, z + 1.2), (6, 0.25, 2.4), ROOF),
    ]
    for floor, y in enumerate((2.2, 6.0)):
        for i in range(-4, 5):
            if floor == 0 and i == 0:
                continue  # the entrance
            parts.append(box(reg, f"Window{floor}_{i + 4}", (i * 4.2, y, z + 0.03), (2.6, 1.8, 0.08), WINDOW,
                             shadows=False))
    return obj("School", children=parts)


def _tree(reg, name, x, z, crown, height=3.0):
    return obj(name, position=(x, 0, z), children=[
        box(reg, "Trunk", (0, height / 2, 0), (0.35, height / 2, 0.35), TRUNK, shape="Cylinder"),
        box(reg, "Crown", (0, height + 0.8, 0), (2.6, 2.2, 2.6), crown, shape="Sphere"),
    ])


def world(reg):
    trees = [_tree(reg, f"Tree{i}", x, z, BLOSSOM if i % 2 == 0 else CROWN, h)
             for i, (x, z, h) in enumerate([(-16, -14, 3.2), (-11, -8, 2.8), (13, -13, 3.0), (18, -7, 3.4),
                                            (-22, -2, 3.0), (23, 0, 2.9)])]
    fence = [box(reg, f"Fence{i}", (x, 0.6, 6), (0.12, 1.2, 0.12), FRAME) for i, x in enumerate(range(-30, 31, 3))]
    fence.append(box(reg, "FenceRail", (0, 1.1, 6), (60, 0.1, 0.1), FRAME))
    return obj("Backdrop", children=[
        box(reg, "Grass", (0, -0.05, -10), (200, 0.1, 120), GRASS, shadows=False),
        box(reg, "Yard", (0, 0.0, -8), (44, 0.02, 32), YARD, shadows=False),
        _school(reg),
        obj("Trees", children=trees),
        obj("Fence", children=fence),
    ])


def camera(reg, position, pitch, fov=50):
    return obj("Main Camera", reg.component("Camera", {"fieldOfView": fov, "nearClip": 0.1, "farClip": 300,
                                                       "clearColor": SKY}),
               tag="MainCamera", position=position, rotation=(pitch, 180, 0))


def sun(reg):
    return obj("Sun", reg.component("DirectionalLight", {"color": [1, 0.96, 0.9], "ambient": [0.5, 0.5, 0.55],
                                                         "shadows": True, "shadowDistance": 60}),
               reg.component("RenderSettings", {"fog": True, "fogColor": SKY, "fogStart": 60, "fogEnd": 220}),
               rotation=(50, 150, 0))
