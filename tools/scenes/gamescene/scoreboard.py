"""The soccer field's scoreboard: a board on two posts beside the halfway line, east of the
east touchline, with its clock (minutes and seconds in digit pictures drawn from
assets/images/digit0..9.png, tools/images/gen_digits.py) and the two scores."""

from .nodes import obj

POSITION = (-147.0, 0.0, 76.0)  # east of the field, beside the halfway line
NUMBERS = [f"digit{d}" for d in range(10)]
DIGIT = (36, 60)  # reference units of one digit picture


def _ui(reg, name, pos, size, *comps, children=None):
    return obj(name, reg.component("UiRect", {"anchoredPosition": list(pos), "sizeDelta": list(size)}), *comps,
               children=children)


def scoreboard(reg):
    digits = [("MinuteDisplay10", -66), ("MinuteDisplay1", -26), ("SecondDisplay10", 26), ("SecondDisplay1", 66)]
    clock = {name: f"SoccerScoreBoard/Board/{name}" for name, _ in digits}
    kids = [_ui(reg, name, (x, -12), DIGIT, reg.component("Image", {"sprite": "digit0"})) for name, x in digits]
    kids.append(_ui(reg, "Colon", (0, -12), (16, 60),
                    reg.component("Text", {"text": ":", "fontSize": 40, "color": [1, 0.69, 0.16, 1],
                                           "alignment": "MiddleCenter"})))
    for name, x in (("Score1", -110), ("Score2", 110)):
        kids.append(_ui(reg, name, (x, -12), (44, 60), reg.component("ScoreBoardScore"),
                        reg.component("Text", {"text": "0", "fontSize": 40, "color": [1, 1, 1, 1],
                                               "alignment": "MiddleCenter"})))
    kids.append(_ui(reg, "Title", (0, 38), (260, 30),
                    reg.component("Text", {"text": "HOME   TIME   GUEST", "fontSize": 18, "color": [1, 1, 1, 1],
                                           "alignment": "MiddleCenter"})))
    board = obj("Board",
                reg.component("Canvas", {"renderMode": "WorldSpace", "worldUnitsPerPixel": 0.02,
                                         "dynamicPixelsPerUnit": 3}),
                reg.component("UiRect", {"sizeDelta": [280, 110]}),
                reg.component("Image", {"color": [0.08, 0.08, 0.1, 0.95]}),
                reg.component("ScoreBoard", {"Numbers": NUMBERS, "Time": clock,
                                             "Score1": "SoccerScoreBoard/Board/Score1",
                                             "Score2": "SoccerScoreBoard/Board/Score2"}),
                children=kids, position=(0, 3.4, 0))
    posts = [obj(f"Post{side}", reg.component("MeshRenderer", {"mesh": "Box", "color": [0.3, 0.3, 0.32, 1],
                                                               "scale": [0.2, 2.4, 0.2], "offset": [0, 1.2, 0]}),
                 position=(0, 0, dz))
             for side, dz in (("S", -2.4), ("N", 2.4))]
    return obj("SoccerScoreBoard", children=posts + [board], position=POSITION)
