"""Texts the scene shows before the program relabels it, in both languages where the
scene itself owns them (the command menu and the fixed captions)."""

GO_LIST_EN = ["Room 2-1", "Room 2-3", "Room 1-1", "Room 1-3", "Cafeteria", "Staff Room", "Principal's office",
              "Meeting room 1st Floor", "PC Room", "Meeting room 2nd Floor", "Theater", "Cafeteria", "Soccer Field",
              "Gymnasium", "Main Entrance", "Massage Shop", "", "", "Parking Lot", "Subway entrance", "Cafe", "",
              "Sushi Shop", "Pool", "Park"]
EVENT_LIST_EN = ["Go to school", "Go Home", "Morning assembly", "Lunch", "After School"]
PERSON_ACTIONS_EN = ["Greet", "Praise", "Abuse", "Follow me", "Kiss", "Hug", "Present"]
# The person-action number each menu entry passes (0 greet, 1 praise, 2 abuse, 3 shake hands,
# 4 the request granted from friendship 70 on, 5 kiss, 6 hug, 7 present): no entry shakes hands.
PERSON_ACTION_NUMBERS = [0, 1, 2, 4, 5, 6, 7]

# Command menu, commands 0-6; no text table holds these, so they carry both languages.
COMMANDS = [
    "Call the teachers\n先生を呼ぶ",
    "Call the police\n警察を呼ぶ",
    "Students to the PC room\nPCルームへ",
    "Meeting room 1F\n会議室1Fへ",
    "Meeting room 2F\n会議室2Fへ",
    "Everyone to the restaurant\nレストランへ",
    "Students to the toilet\nトイレへ",
]

RESTAURANT_ITEMS = ["Curry rice 500 yen / カレー 500円", "Ramen 600 yen / ラーメン 600円",
                    "Set meal 800 yen / 定食 800円", "Ice cream 300 yen / アイス 300円"]
VENDING_ITEMS = ["Green tea 150 yen / 緑茶 150円", "Cola 160 yen / コーラ 160円",
                 "Water 110 yen / 水 110円", "Coffee 130 yen / コーヒー 130円"]
