""""Root" with the director and the weapon holder; "PlaceInfo"; "MessageData"."""

from .camera import MAIN_CAMERA
from .nodes import obj
from .props import weapon_holder


def root(reg, ui, world, students, teachers, police):
    fields = {
        "canvasPlayerInfo": ui["canvasPlayerInfo"], "canvasPersonInfo": ui["canvasPersonInfo"],
        "canvasSettings": ui["canvasSettings"], "canvasUI": ui["canvasUI"], "canvasMenu": ui["canvasMenu"],
        "canvasCommandMenu": ui["canvasCommandMenu"], "canvasGameOver": ui["canvasGameOver"],
        "canvasBuyRestrant": ui["canvasBuyRestrant"], "canvasVendingMachine": ui["canvasVendingMachine"],
        "playerGroup": "PlayerGroup", "playerMoveController": "PlayerGroup/Player",
        "buttonMessage": ui["buttonMessage"], "textMessage": ui["textMessage"], "imageComment": ui["imageComment"],
        "textComment": ui["textComment"], "textTime": ui["textTime"],
        "schoolInternal": world["schoolInternal"], "schoolOutside": world["schoolOutside"],
        "chairObjects": "ChairObjects",
        "mainCamera": MAIN_CAMERA, "mainCameraBike": "PlayerGroup/Player/MainCameraBike",
        "mainCameraCar": "PlayerGroup/Player/MainCameraCar", "mainCameraInner": "PlayerGroup/Player/MainCameraInner",
        "policePersonList": [f"Persons/Police/{n['name']}" for n in police],
        "studentPersonList": [f"Persons/Students/{n['name']}" for n in students],
        "teacherPersonList": [f"Persons/Teachers/{n['name']}" for n in teachers],
        "placeInfo": "PlaceInfo",
    }
    return obj("Root", children=[obj("GameManager", reg.component("GameManager", fields)), weapon_holder(reg)])


def place_info(reg):
    # The program's default seat tables are the town's: the scene keeps them.
    return obj("PlaceInfo", reg.component("PlaceInfo"), reg.component("PlaceManager"))


def message_data(reg):
    return obj("MessageData", reg.component("MessageData"))
