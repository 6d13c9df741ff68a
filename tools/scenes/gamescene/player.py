""""PlayerGroup": the player (tagged "Player") with a model per character number, its
physics body, its vehicle sensor, and the four cameras.

The scene uses the stick scheme (NewJoystick): the movement stick sets the body's
velocity and turns the model, the turn drag area turns the player (until the physics
body can be loaded, the keyboard walker moves the player instead). The walking camera
("MainCamera") stands beside the player under PlayerGroup: its orbit controller
(gamescene/camera.py) keeps it behind the player and its mover stops it at walls. The
other cameras are children of the player, so a ridden bike or car (hung under
VehicleMount) carries them along.
"""

from . import places
from .camera import MAIN_CAMERA, walking_camera_pose
from .jsonfmt import vec
from .layers import LAYER_PLAYER
from .looks import figure
from .nodes import obj
from .props import weapon_list

PLAYER = "PlayerGroup/Player"
START = (35.0, -0.1, 112.0)  # the school approach, facing the main entrance
START_HEADING = 180
# Full crowd detail this far around the player (units); the town is 400 x 550.
DETAIL_RADIUS = 60

MODEL_STATES = ["Idle", "Walk", "Run", "Sit", "Kick", "Punch", "Damage", "Down", "Die", "Greet", "Greet_01",
                "Refuse_01", "ShakeHand", "HandsShake", "Kiss", "Hug", "Gun_Run", "Gun_walk", "Gun_Shot",
                "Rifle_Run", "Rifle_walk", "Rifle_Shoot", "RPG_Run", "RPG_walk", "RPG_Shoot"]

# Character number -> model colours. 0-4 are the five selectable characters; 12 bath
# towel, 15 bathing, 16 pool swimwear.
SKIN = [1.0, 0.86, 0.74, 1]
MODELS = [
    (0, {"hairColor": [0.1, 0.08, 0.07, 1], "topColor": [0.2, 0.3, 0.6, 1], "bottomColor": [0.15, 0.15, 0.2, 1]}),
    (1, {"hairColor": [0.55, 0.3, 0.15, 1], "topColor": [0.95, 0.95, 0.97, 1], "bottomColor": [0.15, 0.2, 0.4, 1],
         "accentColor": [0.75, 0.1, 0.15, 1]}),
    (2, {"hairColor": [0.9, 0.8, 0.5, 1], "topColor": [0.85, 0.4, 0.2, 1], "bottomColor": [0.25, 0.25, 0.3, 1]}),
    (3, {"hairColor": [0.2, 0.12, 0.3, 1], "topColor": [0.9, 0.6, 0.75, 1], "bottomColor": [0.3, 0.2, 0.35, 1]}),
    (4, {"hairColor": [0.05, 0.05, 0.05, 1], "topColor": [0.15, 0.5, 0.3, 1], "bottomColor": [0.1, 0.1, 0.12, 1]}),
    (12, {"topColor": [0.97, 0.97, 0.97, 1], "bottomColor": SKIN}),
    (15, {"topColor": SKIN, "bottomColor": SKIN, "shoesColor": SKIN}),
    (16, {"topColor": [0.1, 0.15, 0.45, 1], "bottomColor": [0.1, 0.15, 0.45, 1], "shoesColor": SKIN}),
]
# The keyboard walker stands in for the stick scheme while there is no physics body.
WALKER = {"horizontalInputName": "Horizontal", "verticalInputName": "Vertical", "walkSpeed": 4.0, "runSpeed": 8.0,
          "runBuildUpSpeed": 4.0, "movementSpeed": 4.0, "runKey": "LeftShift", "jumpKey": "Space", "slopeForce": 5.0,
          "slopeForceRayLength": 1.5, "jumpFallOff": [[0, 1.0], [0.2, 0.75], [0.4, 0.3], [0.55, 0.0]],
          "jumpMultiplier": 10.0}
NORMAL_CHARACTER = 1
SELECTED_BY_DEFAULT = 1

# (name, local position, pitch, field of view)
CAMERAS = [
    ("MainCamera", (0, 2.6, -5.2), 14, 60),
    ("MainCameraBike", (0, 3.2, -7.0), 15, 60),
    ("MainCameraCar", (0, 4.6, -10.0), 17, 62),
    ("MainCameraInner", (0, 1.9, -2.6), 12, 68),
]


def _model(reg, number, colors):
    return obj(f"Model{number}",
               reg.component("Character", {"iCharacterNo": number}, "models stand without their number"),
               reg.component("Animator", {"states": MODEL_STATES, "defaultState": "Idle"}),
               figure(reg, colors),
               children=[obj("LeftHand", reg.component("LeftHand"), position=(-0.35, 1.0, 0)),
                         obj("RightHand", reg.component("RightHand"), position=(0.35, 1.0, 0))],
               active=number == SELECTED_BY_DEFAULT)


def _camera(reg, name, position, pitch, fov):
    return obj(name, reg.component("Camera", {"fieldOfView": fov, "nearClip": 0.1, "farClip": 400,
                                              "clearColor": [0.55, 0.72, 0.92]}),
               tag="MainCamera" if name == "MainCamera" else None, position=position, rotation=(pitch, 0, 0),
               active=name == "MainCamera")


def player_group(reg, ui):
    cams = [MAIN_CAMERA if name == "MainCamera" else f"{PLAYER}/{name}" for name, *_ in CAMERAS]
    fields = {
        "iNormalCharacterNo": NORMAL_CHARACTER, "iSelectedCharacterNo": SELECTED_BY_DEFAULT,
        "characterList": [f"{PLAYER}/Models/Model{n}" for n, _ in MODELS],
        "_node": PLAYER, "_characternode": f"{PLAYER}/Models",
        "weaponList": weapon_list(), "rightWeapon": "Root/WeaponHolder",
        "root": "Root", "vehicles": "Vehicles", "playerGroup": "PlayerGroup", "gameManager": "Root/GameManager",
        "messageData": "MessageData", "character": f"{PLAYER}/VehicleMount",
        "mainCamera": cams[0], "mainCameraBike": cams[1], "mainCameraCar": cams[2], "mainCameraInner": cams[3],
        "headTrans": f"{PLAYER}/Head",
        "places": [vec(*START), vec(*places.place("subway"))],
    }
    if reg.has("PhysicsBody"):  # the stick scheme sets the body's velocity
        fields["_characterBody"] = PLAYER
        fields["inputType"] = "NewJoystick"
    else:
        reg.note("stick scheme", "no physics body yet: the keyboard walker moves the player (inputType Normal)")
        fields["inputType"] = "Normal"
    for key in ("_movementJoystick", "_rotationTouchArea", "leftController", "rightController", "canvasMenu",
                "canvasCommandMenu", "canvasPersonInfo", "textHp", "textMoney", "textName", "textFps", "buttonMessage",
                "textMessage", "imageComment", "textComment", "textTargetPersonInfo", "textTargetPersonNo",
                "textTargetPersonName", "textTargetPersonHp", "textTargetPersonMoney", "textTargetPersonToilet",
                "textTargetPersonFriendship", "textTargetPersonRelationship", "textGoList", "textEventList",
                "textPersonActionList", "textChangeLanguage", "textRewardAd", "textSave"):
        fields[key] = ui[key]
    player = obj(
        "Player",
        reg.component("PlayerMoveController", fields),
        reg.component("PhysicsBody", {"mass": 60, "useGravity": True, "freezeRotation": True}),
        None if reg.has("PhysicsBody") else reg.component("PlayerMove", WALKER),
        reg.component("CapsuleCollider", {"radius": 0.35, "height": 1.7, "center": [0, 0.85, 0],
                                          "layer": LAYER_PLAYER}),
        # Persons near the player walk as a crowd that avoids each other; far ones just follow
        # their paths (cheaper, and out of sight behind the fog).
        reg.component("NavDetailArea", {"radius": DETAIL_RADIUS}),
        tag="Player", position=START, rotation=(0, START_HEADING, 0),
        children=[
            obj("Models", children=[_model(reg, n, c) for n, c in MODELS]),
            obj("Head", position=(0, 1.6, 0)),
            obj("VehicleMount"),
            obj("PlayerSensor",
                reg.component("SphereCollider", {"isTrigger": True, "radius": 1.3, "center": [0, 1.5, 0],
                                                 "layer": LAYER_PLAYER}),
                reg.component("PlayerSensor", note="the vehicle sensor is a tagged object without its behaviour"),
                tag="PlayerSensor"),
        ] + [_camera(reg, *c) for c in CAMERAS if c[0] != "MainCamera"])
    main = next(c for c in CAMERAS if c[0] == "MainCamera")
    position, rotation = walking_camera_pose(START, START_HEADING, main[1], main[2])
    walking = _camera(reg, *main)
    walking["position"], walking["rotation"] = position, rotation
    return obj("PlayerGroup", children=[player, walking])

