"""The persons of the town: students, teachers, police officers, a staff member,
animal and cat persons, and the decorative cats and animals.

Seats are indices into PlaceInfo's tables (the program's defaults): a student's
iPositionNo indexes the table of its home place, a teacher's the teacher seats;
iNo indexes the PC-room (below 16), toilet (below 18) and restaurant (below 96)
seats and its parity picks the home subway entrance.
"""

from .cast_prefabs import person_children
from .jsonfmt import vec
from .looks import figure, figure_overrides
from .nodes import instance
from .places import POOL_Y

# (iNo, home place, iPositionNo, default state, class, English name, Japanese name)
STUDENTS = [
    (0, "ClassRoom", 1, "Sit", 21, "Aoi Sato", "佐藤 葵"),
    (1, "ClassRoom", 5, "Sit", 21, "Hiroto Suzuki", "鈴木 大翔"),
    (2, "ClassRoom", 9, "Sit", 21, "Mio Takahashi", "高橋 美桜"),
    (3, "ClassRoom", 11, "Sit", 13, "Minato Tanaka", "田中 湊"),
    (4, "ClassRoom", 15, "Sit", 13, "Yuna Ito", "伊藤 結菜"),
    (5, "ClassRoom", 19, "Sit", 13, "Itsuki Watanabe", "渡辺 樹"),
    (6, "ClassRoom", 21, "Sit", 11, "Tsumugi Yamamoto", "山本 紬"),
    (7, "ClassRoom", 24, "Sit", 11, "Sota Nakamura", "中村 颯太"),
    (8, "ClassRoom", 28, "Sit", 11, "Himari Kobayashi", "小林 陽葵"),
    (9, "Dojo", 0, "Idle", 21, "Yamato Kato", "加藤 大和"),
    (10, "Dojo", 1, "Idle", 13, "Rin Yoshida", "吉田 凛"),
    (11, "ClassRoom", 13, "Sit", 13, "Ren Yamaguchi", "山口 蓮"),
    (12, "Pool", 0, "Swim", 11, "Misaki Matsumoto", "松本 美咲"),
]

# A swimmer goes home at the speed it swam (going home keeps the agent's speed). At the
# default 1 unit per second the way from the lap down the pool stairs and out of the campus to
# subway entrance 2, about 120 units, takes about 120 s: longer than the 100 s (ten game
# minutes) the school day gives; this swimmer swims at a brisk 2.
SWIM_SPEED = 2.0

# The swimmer's lap in the raised pool, from its pool position onward.
SWIM_ROUTE = [(-3.0, POOL_Y, 71.0), (-3.0, POOL_Y, 85.0), (-6.2, POOL_Y, 85.0), (-6.2, POOL_Y, 71.0)]

# (iNo, iPositionNo, English name, Japanese name, relationship)
TEACHERS = [
    (16, 2, "Makoto Inoue", "井上 誠", "Homeroom 2-1"),
    (17, 5, "Keiko Kimura", "木村 恵子", "Homeroom 1-3"),
    (18, 9, "Takuya Hayashi", "林 拓也", "Homeroom 1-1"),
    (19, 0, "Tadashi Shimizu", "清水 正", "Principal"),
]

# (iNo, position, heading, English name, Japanese name)
POLICE = [
    (30, (35.0, -0.1, 120.0), 0, "Officer Saito", "斎藤 巡査"),      # the school approach
    (31, (-88.0, 0, 152.0), 90, "Officer Mori", "森 巡査"),          # the station square
]

# The caretaker's round of the schoolyard, walked forever.
STAFF_ROUTE = [(24.0, 0, 26.0), (62.0, 0, 26.0), (62.0, 0, 42.0), (24.0, 0, 42.0)]

# (name, kind, iNo, position, heading, English, Japanese, agent speed)
ANIMAL_PERSONS = [
    ("Pochi", "Animal", 40, (-20.0, 0, 303.0), 0, "Pochi", "ポチ", 1.5),      # the park's plaza
    ("Tama", "Cat", 41, (37.0, -0.1, 66.0), 90, "Tama", "タマ", None),        # by the cafe's door
    ("Mike", "Cat", 42, (18.0, -0.1, 60.0), 270, "Mike", "ミケ", None),       # by the sushi shop's door
]

# Decorative cats: (name, position, heading, cat state, fur colour)
CATS = [
    ("CatPark", (-22.0, 0, 310.0), 30, "B_idle", [0.95, 0.95, 0.92, 1]),
    ("CatCafe", (38.0, -0.1, 71.0), 200, "A_idle", [0.93, 0.6, 0.3, 1]),
    ("CatSushi", (18.0, -0.1, 56.0), 120, "C_idle", [0.2, 0.2, 0.22, 1]),
    ("CatSubway", (-90.0, 0, 160.0), 270, "A_play", [0.6, 0.5, 0.4, 1]),
]

# Decorative animals: (name, position, heading, fur colour, scale)
CRITTERS = [
    ("DogPark", (-10.0, -0.15, 296.0), 160, [0.75, 0.6, 0.4, 1], 0.8),
    ("DogParking", (-50.0, -0.12, 478.0), 20, [0.3, 0.25, 0.2, 1], 0.9),
    ("Rabbit", (-10.0, -0.15, 288.0), 90, [0.97, 0.97, 0.97, 1], 0.35),
]

STUDENT_COLORS = {"topColor": [0.95, 0.95, 0.97, 1], "bottomColor": [0.12, 0.16, 0.35, 1]}
SWIMMER_COLORS = {"topColor": [0.1, 0.2, 0.5, 1], "bottomColor": [0.1, 0.2, 0.5, 1]}
TEACHER_COLORS = {"topColor": [0.25, 0.27, 0.3, 1], "bottomColor": [0.2, 0.2, 0.22, 1]}
POLICE_COLORS = {"topColor": [0.14, 0.2, 0.42, 1], "bottomColor": [0.1, 0.14, 0.3, 1],
                 "accentColor": [0.9, 0.8, 0.2, 1]}
STAFF_COLORS = {"topColor": [0.35, 0.45, 0.3, 1], "bottomColor": [0.3, 0.3, 0.28, 1]}


def _person(reg, prefab, name, person_fields, colors, position=None, heading=None, agent_speed=None):
    values = {"Person." + field: value for field, value in person_fields.items()}
    if agent_speed is not None:
        values["NavAgent.speed"] = agent_speed
    return instance(prefab, name, figure(reg, colors), overrides=reg.overrides(values),
                    position=position, rotation=None if heading is None else (0, heading, 0),
                    children=person_children())


def students(reg):
    out = []
    for i, (no, where, seat, state, klass, en, jp) in enumerate(STUDENTS):
        fields = {"iNo": no, "personPlace": where, "iPositionNo": seat, "defaultState": state,
                  "iClassNo": klass, "personNameEN": en, "personNameJP": jp}
        if state == "Swim":
            fields["positionList"] = [vec(*p) for p in SWIM_ROUTE]
            fields["fSwimSpeed"] = SWIM_SPEED
        out.append(_person(reg, "Student", f"Student{i}", fields,
                           SWIMMER_COLORS if state == "Swim" else STUDENT_COLORS))
    return out


def teachers(reg):
    return [_person(reg, "Teacher", f"Teacher{i}",
                    {"iNo": no, "iPositionNo": seat, "personNameEN": en, "personNameJP": jp,
                     "strRelationShip": rel}, TEACHER_COLORS)
            for i, (no, seat, en, jp, rel) in enumerate(TEACHERS)]


def police(reg):
    return [_person(reg, "Police", f"Police{i}",
                    {"iNo": no, "personNameEN": en, "personNameJP": jp, "attackPower": 30}, POLICE_COLORS, pos, heading)
            for i, (no, pos, heading, en, jp) in enumerate(POLICE)]


def staff(reg):
    return [_person(reg, "Teacher", "Caretaker",
                    {"iNo": 35, "personType": "Staff", "personMode": "Loop", "defaultState": "Walk",
                     "personNameEN": "Shigeru Ikeda", "personNameJP": "池田 茂", "strRelationShip": "Caretaker",
                     "positionList": [vec(*p) for p in STAFF_ROUTE]},
                    STAFF_COLORS, STAFF_ROUTE[1], 0, agent_speed=1.4)]


def animal_persons(reg):
    out = []
    for name, kind, no, pos, heading, en, jp, speed in ANIMAL_PERSONS:
        overrides = {"Person.personType": kind, "Person.iNo": no, "Person.personNameEN": en,
                     "Person.personNameJP": jp, "Person.iMaxHp": 40, "Person.attackPower": 10}
        if speed is not None:
            overrides["NavAgent.speed"] = speed
        out.append(instance("CastAnimal", name, overrides=reg.overrides(overrides), position=pos,
                            rotation=(0, heading, 0)))
    return out


def decorative(reg):
    cats = []
    for name, pos, heading, state, fur in CATS:
        overrides = reg.overrides({"Animator.defaultState": state, "Cat.defaultState": state,
                                   **figure_overrides({"skinColor": fur})})
        cats.append(instance("CastCat", name, overrides=overrides, position=pos, rotation=(0, heading, 0)))
    critters = []
    for name, pos, heading, fur, scale in CRITTERS:
        overrides = reg.overrides(figure_overrides({"skinColor": fur, "scale": scale}))
        critters.append(instance("CastCritter", name, overrides=overrides, position=pos, rotation=(0, heading, 0)))
    return cats, critters
