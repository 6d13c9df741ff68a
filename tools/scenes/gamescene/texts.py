"""Texts the scene shows before the program relabels it in the chosen language."""

GO_LIST_EN = ["Room 2-1", "Room 2-3", "Room 1-1", "Room 1-3", "Cafeteria", "Staff Room", "Principal's office",
              "Meeting room 1st Floor", "PC Room", "Meeting room 2nd Floor", "Theater", "Cafeteria", "Soccer Field",
              "Gymnasium", "Main Entrance", "Massage Shop", "", "", "Parking Lot", "Subway entrance", "Cafe", "",
              "Sushi Shop", "Pool", "Park"]
EVENT_LIST_EN = ["Go to school", "Go Home", "Morning assembly", "Lunch", "After School"]
PERSON_ACTIONS_EN = ["Greet", "Praise", "Abuse", "Follow me", "Kiss", "Hug", "Present"]
# The person-action number each menu entry passes (0 greet, 1 praise, 2 abuse, 3 shake hands,
# 4 the request granted from friendship 70 on, 5 kiss, 6 hug, 7 present): no entry shakes hands.
PERSON_ACTION_NUMBERS = [0, 1, 2, 4, 5, 6, 7]

# Command menu, commands 0-6, and the shops' items: their captions are keys of the game's
# caption table (game/frontend/captions.cpp), in both languages there.
COMMAND_COUNT = 7
RESTAURANT_ITEMS = [f"Restaurant{i}" for i in range(4)]
VENDING_ITEMS = [f"Vending{i}" for i in range(4)]
