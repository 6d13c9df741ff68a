"""The screen panels of the game scene, under "Canvases".

  CanvasUI             main panel: status, clock, frame rate, menu buttons, the movement
                       stick, the turn drag area, the two touch pads, buttons A B X Y, shoot
  CanvasMenu           go list (25 places), events, language, reward ad, save
  CanvasCommandMenu    commands 0-6
  CanvasPersonInfo     the person's information and the person-action menu
  CanvasGameOver       back to the title, continue
  CanvasBuyRestrant    restaurant
  CanvasVendingMachine vending machine
  CanvasOverlay        message panel and comment bubble

`refs` maps the names of the director's and the player's fields to object paths.
"""

from . import texts
from .camera import orbit_camera, turn_area_fields
from .nodes import obj
from .ui import (ACCENT, BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, BUTTON, CENTER, CLEAR, DIM, INK, LEFT, PANEL, RIGHT, TOP,
                 TOP_LEFT, TOP_RIGHT, WHITE, button, canvas, fill, image, label, rect, text)

ROOT = "Canvases"
GM = "Root/GameManager"
PLAYER = "PlayerGroup/Player"

PAD_COLOR = [1, 1, 1, 0.16]
FACE_COLORS = {"A": [0.35, 0.75, 0.35, 0.95], "B": [0.85, 0.3, 0.3, 0.95], "X": [0.3, 0.5, 0.9, 0.95],
               "Y": [0.95, 0.8, 0.25, 0.95]}


class Panels:
    def __init__(self, reg):
        self.reg = reg
        self.refs = {}

    def gm(self, op, arg=None):
        return self.reg.binding(GM, "GameManager", op, arg)

    def player(self, op, arg=None):
        return self.reg.binding(PLAYER, "PlayerMoveController", op, arg)

    def close(self, *bindings):
        return button(self.reg, "ButtonClose", None, rect(TOP_RIGHT, (-10, -8), (150, 46)), list(bindings), 17,
                      key="Close", shortcut="Cancel")

    # ---- main panel ---------------------------------------------------------------------------

    def main_panel(self):
        p = f"{ROOT}/CanvasUI"
        status = obj("PlayerInfo", rect(TOP_LEFT, (12, -10), (330, 112)), image(PANEL, raycast=False), children=[
            label("TextName", "", rect(TOP_LEFT, (14, -4), (306, 34)), 21),
            label("TextHp", "", rect(TOP_LEFT, (14, -39), (306, 34)), 21),
            label("TextMoney", "", rect(TOP_LEFT, (14, -74), (306, 34)), 21),
        ])
        clock = obj("Clock", rect(TOP, (0, -10), (150, 52)), image(PANEL, raycast=False), children=[
            obj("TextTime", fill(), text("08:30", 32, WHITE, "MiddleCenter", wrap=False))])
        stick = obj("Stick", rect(BOTTOM_LEFT, (36, 36), (230, 230)), image(PAD_COLOR),
                    self.reg.component("TouchStick", {"radius": 95, "knob": "./Knob"}),
                    children=[obj("Knob", rect(CENTER, (0, 0), (96, 96)), image([1, 1, 1, 0.55], raycast=False))])
        faces = []
        for name, pos, op in (("A", (-165, 70), "PushButtonA"), ("B", (-73, 165), "PushButtonB"),
                              ("X", (-257, 165), "PushButtonX"), ("Y", (-165, 260), "PushButtonY")):
            faces.append(button(self.reg, "Button" + name, name, rect(BOTTOM_RIGHT, pos, (86, 86), pivot=(0.5, 0.5)),
                                [self.player(op)], 34, FACE_COLORS[name], WHITE, shortcut="Button " + name))
        kids = [
            # Under everything else: the right side of the screen turns the player and orbits and
            # zooms the camera (gamescene/camera.py).
            obj("TurnArea", {"type": "UiRect", "fields": {"anchorMin": [0.4, 0], "anchorMax": [1, 1], "pivot": [0.5, 0],
                                                          "anchoredPosition": [0, 0], "sizeDelta": [0, -80]}},
                self.reg.component("TouchDragArea", turn_area_fields()), orbit_camera(self.reg)),
            status,
            label("TextFps", "", rect(TOP_LEFT, (16, -126), (200, 24)), 16),
            clock,
            button(self.reg, "ButtonMenu", None, rect(TOP_RIGHT, (-12, -10), (130, 60)),
                   [self.gm("ShowCanvasMenu")], 20, key="Menu", shortcut="Menu"),
            button(self.reg, "ButtonCommand", None, rect(TOP_RIGHT, (-154, -10), (150, 60)),
                   [self.gm("ShowCanvasCommandMenu")], 20, key="Command", shortcut="Command"),
            stick,
            obj("LeftPad", rect(BOTTOM_LEFT, (290, 40), (110, 110)), image(PAD_COLOR), self.reg.component("TouchPad")),
            *faces,
            button(self.reg, "ButtonShoot", None, rect(BOTTOM_RIGHT, (-370, 90), (120, 72), pivot=(0.5, 0.5)),
                   [self.player("DoShoot")], 22, ACCENT, WHITE, key="Shoot", shortcut="Shoot"),
            obj("RightPad", rect(BOTTOM_RIGHT, (-165, 385), (110, 110), pivot=(0.5, 0.5)), image(PAD_COLOR),
                self.reg.component("TouchPad")),
        ]
        self.refs.update({
            "canvasUI": p, "canvasPlayerInfo": f"{p}/PlayerInfo", "textName": f"{p}/PlayerInfo/TextName",
            "textHp": f"{p}/PlayerInfo/TextHp", "textMoney": f"{p}/PlayerInfo/TextMoney", "textFps": f"{p}/TextFps",
            "textTime": f"{p}/Clock/TextTime", "_movementJoystick": f"{p}/Stick", "_rotationTouchArea": f"{p}/TurnArea",
            "leftController": f"{p}/LeftPad", "rightController": f"{p}/RightPad",
        })
        return canvas("CanvasUI", 0, kids)

    # ---- menu ---------------------------------------------------------------------------------

    def menu(self):
        p = f"{ROOT}/CanvasMenu/Window"
        # The go list takes the window's width left of the 300-unit right column.
        cells = []
        for i, caption in enumerate(texts.GO_LIST_EN):
            col, row = i % 5, i // 5
            r = {"type": "UiRect", "fields": {"anchorMin": [col / 5, 1], "anchorMax": [(col + 1) / 5, 1],
                                              "pivot": [0.5, 1], "anchoredPosition": [0, -row * 52],
                                              "sizeDelta": [-8, 46]}}
            cells.append(button(self.reg, f"Go{i}", caption, r, [self.gm("GoPlace", i)], 17,
                                active=None if caption else False))
        go_list = obj("GoList", {"type": "UiRect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                                                             "anchoredPosition": [16, -96], "sizeDelta": [-356, 360]}},
                      children=cells)
        events = [button(self.reg, f"Event{i}", caption, rect(TOP_RIGHT, (-20, -96 - i * 52), (300, 46)),
                         [self.gm("ExecutionEvent", i)], 18)
                  for i, caption in enumerate(texts.EVENT_LIST_EN)]
        # The other ad offers, in the free row under the go list.
        rewards = obj("Rewards", {"type": "UiRect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                                                               "anchoredPosition": [16, -370], "sizeDelta": [-356, 84]}},
                      children=[label("Title", None, rect(TOP_LEFT, (4, 0), (400, 30)), 18, registry=self.reg,
                                      key="AdsTitle")] + [
            button(self.reg, name, None,
                   {"type": "UiRect", "fields": {"anchorMin": [i / 3, 1], "anchorMax": [(i + 1) / 3, 1], "pivot": [0.5, 1],
                                                 "anchoredPosition": [0, -34], "sizeDelta": [-8, 50]}},
                   [self.gm(op)], 16, key=key)
            for i, (name, key, op) in enumerate((
                ("ButtonCoinGet", "CoinVideo", "ShowRewardedCoinGet"),
                ("ButtonRewardClothes", "ClothesAd", "PushRewardClothesButton"),
                ("ButtonRewardHairStyle", "HairStyleAd", "PushRewardHairStyleButton")))])
        settings = obj("Settings", rect(TOP_RIGHT, (-20, -366), (300, 152)), children=[
            button(self.reg, "ButtonLanguage", "English", rect(TOP_LEFT, (0, 0), (300, 46)),
                   [self.player("ChangeLanguage")], 18),
            button(self.reg, "ButtonRewardAd", "Reward Ad", rect(TOP_LEFT, (0, -52), (300, 46)),
                   [self.gm("PushEarnMoneyButton")], 18, ACCENT, WHITE),
            button(self.reg, "ButtonSave", "Save", rect(TOP_LEFT, (0, -104), (300, 46)),
                   [self.gm("SaveGame"), self.player("SaveLanguage")], 18),
        ])
        window = obj("Window", fill(16, 16, 16, 16), image(PANEL), children=[
            label("Title", None, rect(TOP_LEFT, (20, -8), (500, 44)), 26, registry=self.reg, key="MenuTitle"),
            self.close(self.gm("CloseCavasMenu")),
            label("GoTitle", None, rect(TOP_LEFT, (20, -60), (400, 30)), 18, registry=self.reg, key="GoTo"),
            go_list,
            rewards,
            label("EventTitle", None, rect(TOP_RIGHT, (-20, -60), (300, 30)), 18, registry=self.reg, key="Events"),
            *events,
            settings,
        ])
        self.refs.update({
            "canvasMenu": f"{ROOT}/CanvasMenu", "canvasSettings": f"{p}/Settings",
            "textGoList": [f"{p}/GoList/Go{i}/Label" for i in range(len(texts.GO_LIST_EN))],
            "textEventList": [f"{p}/Event{i}/Label" for i in range(len(texts.EVENT_LIST_EN))],
            "textChangeLanguage": f"{p}/Settings/ButtonLanguage/Label",
            "textRewardAd": f"{p}/Settings/ButtonRewardAd/Label",
            "textSave": f"{p}/Settings/ButtonSave/Label",
        })
        # A controller's d-pad and A choose among the buttons (the backdrop covers the main panel).
        return canvas("CanvasMenu", 10, [obj("Backdrop", fill(), image(DIM)), window], active=False,
                      comps=[self.reg.component("FocusScope", {})])

    # ---- command menu -------------------------------------------------------------------------

    def command_menu(self):
        kids = [label("Title", None, rect(TOP_LEFT, (20, -8), (360, 44)), 26, registry=self.reg, key="CommandsTitle"),
                self.close(self.gm("CloseCanvasCommandMenu"))]
        for i in range(texts.COMMAND_COUNT):
            col, row = i % 2, i // 2
            kids.append(button(self.reg, f"Command{i}", None, rect(TOP_LEFT, (20 + col * 266, -64 - row * 74), (254, 64)),
                               [self.gm("ExecuteCommand", i)], 18, key=f"Command{i}"))
        self.refs["canvasCommandMenu"] = f"{ROOT}/CanvasCommandMenu"
        return canvas("CanvasCommandMenu", 11, comps=[self.reg.component("FocusScope", {})], children=[
            obj("Backdrop", fill(), image(DIM)),
            obj("Window", rect(CENTER, (0, 0), (560, 400)), image(PANEL), children=kids),
        ], active=False)

    # ---- person information and actions -------------------------------------------------------

    def person_info(self):
        p = f"{ROOT}/CanvasPersonInfo"
        names = ["Info", "Name", "No", "Hp", "Money", "Toilet", "Friendship", "Relationship"]
        # The captions stand until the information panel shows a person. Below the player's
        # status and frame rate (which end 150 units down), one line each; the title's line is
        # taller, room for a Japanese line at its size.
        lines = [label(f"TextTargetPerson{n}", None,
                       rect(TOP_LEFT, (18, -8 - 38 * i - (6 if i else 0)), (364, 42 if i == 0 else 36)),
                       26 if i == 0 else 19,
                       wrap=False, registry=self.reg, key=("InfoTitle" if n == "Info" else "Info" + n))
                 for i, n in enumerate(names)]
        info = obj("Info", rect(TOP_LEFT, (16, -156), (400, 380)), image(PANEL), children=lines + [
            button(self.reg, "ButtonClose", None, rect(BOTTOM, (0, 10), (200, 46)),
                   [self.player("ClosePersonInfo")], 17, key="Close", shortcut="Cancel")])
        actions = []
        for i, (caption, number) in enumerate(zip(texts.PERSON_ACTIONS_EN, texts.PERSON_ACTION_NUMBERS)):
            col, row = i % 2, i // 2
            actions.append(button(self.reg, f"Action{i}", caption, rect(TOP_LEFT, (14 + col * 154, -60 - row * 60), (146, 52)),
                                  [self.player("ActionPerson", number)], 18))
        menu = obj("PersonActionMenu", rect(RIGHT, (-16, 0), (336, 320), pivot=(1, 0.5)), image(PANEL), children=[
            label("Title", None, rect(TOP_LEFT, (14, -8), (300, 44)), 24, registry=self.reg, key="ActionsTitle")] + actions)
        self.refs.update({
            "canvasPersonInfo": p,
            **{f"textTargetPerson{n}": f"{p}/Info/TextTargetPerson{n}" for n in names},
            "textPersonActionList": [f"{p}/PersonActionMenu/Action{i}/Label" for i in range(len(actions))],
        })
        # The d-pad and A choose an action; no backdrop, so the main panel stays in view (the
        # engine keeps the controller's A off the main panel's A while a button is highlighted).
        return canvas("CanvasPersonInfo", 12, [info, menu], active=False,
                      comps=[self.reg.component("FocusScope", {})])

    # ---- game over, shops -------------------------------------------------------------------

    def game_over(self):
        self.refs["canvasGameOver"] = f"{ROOT}/CanvasGameOver"
        return canvas("CanvasGameOver", 20, [
            obj("Backdrop", fill(), image([0.05, 0, 0, 0.75])),
            label("Title", None, rect(CENTER, (0, 110), (700, 110), pivot=(0.5, 0.5)), 72, [0.95, 0.2, 0.2, 1],
                  "MiddleCenter", registry=self.reg, key="GameOver"),
            # A controller answers with its face buttons: A the highlighted continue, B the title,
            # X and Y the videos (the main panel's A..Y are under the backdrop meanwhile).
            button(self.reg, "ButtonTitle", None, rect(CENTER, (-170, -60), (300, 80), pivot=(0.5, 0.5)),
                   [self.gm("GoTitle")], 24, key="ToTitle", shortcut="Button B"),
            button(self.reg, "ButtonContinue", None, rect(CENTER, (170, -60), (300, 80), pivot=(0.5, 0.5)),
                   [self.gm("PushContinueButton")], 24, ACCENT, WHITE, key="ContinueAd", shortcut="Button A"),
            # Service B's videos: a continue, and 1000 yen (which also continues when no video plays).
            button(self.reg, "ButtonRestartAd", None, rect(CENTER, (-170, -160), (300, 80), pivot=(0.5, 0.5)),
                   [self.gm("RestartAd")], 24, key="ContinueVideo", shortcut="Button X"),
            button(self.reg, "ButtonCoinGet", None, rect(CENTER, (170, -160), (300, 80), pivot=(0.5, 0.5)),
                   [self.gm("ShowRewardedCoinGet")], 24, key="CoinVideo", shortcut="Button Y"),
        ], active=False)

    def shop(self, name, ref, title, items, close_op):
        """A shop window: its title and item captions are keys of the caption table."""
        kids = [label("Title", None, rect(TOP_LEFT, (20, -8), (400, 44)), 26, registry=self.reg, key=title),
                self.close(self.gm(close_op, False))]
        for i, caption in enumerate(items):
            # Buying is not an operation of the game yet: the items are shown, not bound.
            kids.append(button(self.reg, f"Item{i}", None, rect(TOP_LEFT, (20, -64 - i * 60), (520, 52)), [], 18,
                               key=caption))
        self.refs[ref] = f"{ROOT}/{name}"
        # A controller's d-pad and A reach the items and Close like the menu's.
        return canvas(name, 13, [obj("Backdrop", fill(), image(DIM)),
                                 obj("Window", rect(CENTER, (0, 0), (560, 330)), image(PANEL), children=kids)],
                      active=False, comps=[self.reg.component("FocusScope", {})])

    # ---- message and comment ----------------------------------------------------------------

    def overlay(self):
        p = f"{ROOT}/CanvasOverlay"
        message = button(self.reg, "ButtonMessage", "", rect(TOP, (0, -130), (520, 96)),
                         [self.player("CloseMessage"), self.gm("CloseMessage")], 22,
                         [0.1, 0.12, 0.2, 0.92], WHITE, label_name="TextMessage", shortcut="Cancel")
        # Between the left pad and the shoot button, clear of the shop and command windows.
        comment = obj("ImageComment", rect(BOTTOM, (0, 12), (410, 64)), image([1, 1, 0.94, 0.94], raycast=False),
                      children=[obj("TextComment", fill(8, 3, 8, 3), text("", 18, INK, "MiddleCenter"))])
        self.refs.update({"buttonMessage": f"{p}/ButtonMessage", "textMessage": f"{p}/ButtonMessage/TextMessage",
                          "imageComment": f"{p}/ImageComment", "textComment": f"{p}/ImageComment/TextComment"})
        return canvas("CanvasOverlay", 30, [message, comment])

    def build(self):
        kids = [
            self.main_panel(), self.menu(), self.command_menu(), self.person_info(), self.game_over(),
            self.shop("CanvasBuyRestrant", "canvasBuyRestrant", "Restaurant", texts.RESTAURANT_ITEMS,
                      "DisplayCanvasBuyRestrant"),
            self.shop("CanvasVendingMachine", "canvasVendingMachine", "VendingMachine", texts.VENDING_ITEMS,
                      "DisplayCanvasVendingMachine"),
            self.overlay(),
        ]
        return obj(ROOT, children=kids)
