// The game scene as data: it loads without an error line, and every reference and list that
// the director, the persons, the player and the town's objects rely on is set and holds what
// they need. Classes that are not part of the program yet are checked by their stand-ins
// (tagged objects and names); their own fields are checked once they are registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/registry.h"
#include "engine/ui/widgets.h"
#include "game/director/game_manager.h"
#include "game/director/message_data.h"
#include "game/persons/person.h"
#include "game/persons/person_seats.h"
#include "game/persons/place_info.h"
#include "game/player/player_move_controller.h"
#include "tests/game/gamescene/game_scene_file.h"

namespace st::game::test {
namespace {

using nlohmann::json;

// State names that each person's animator must list. They are compared as exact strings, so a
// renamed state has to change here too.
const std::vector<std::string> kPersonStates = {"Idle", "Walk", "Run", "Sit", "Crawl", "Swim01", "Typing",
                                                "Guard", "Kick", "Attack", "Shoot", "Idle_Aim", "Damage", "Down",
                                                "Die", "Greet", "ShakeHand", "Kiss", "Hug", "Refuse"};

// Loads the scene once for the whole suite and shares it between the tests. The tests therefore
// only read from it: a change made by one would show up in those that run after it.
class GameSceneCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loaded_ = new SceneLoadResult(LoadGameScene());
    }
    static void TearDownTestSuite() {
        delete loaded_;
        loaded_ = nullptr;
    }
    // A fatal failure here keeps the test body from running, which matters because `scene()`
    // dereferences the loaded scene without a check of its own.
    void SetUp() override { ASSERT_TRUE(loaded_->ok()) << loaded_->ErrorText(); }

    static Scene& scene() { return *loaded_->scene; }
    // Throws instead of returning null, so a missing object ends the test with its path in the
    // message. Where absence is to be checked rather than assumed, the tests call `FindPath`
    // directly.
    static GameObject& At(const std::string& path) {
        GameObject* o = scene().FindPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    static GameManager& director() { return *At("Root/GameManager").GetComponent<GameManager>(); }
    static PlaceInfo& places() { return *At("PlaceInfo").GetComponent<PlaceInfo>(); }
    static PlayerMoveController& player() { return *At("PlayerGroup/Player").GetComponent<PlayerMoveController>(); }

    // Keeps the order of the list, so an index into the result is also the person's position in
    // the director's list. The student checks depend on that.
    static std::vector<Person*> Members(const List<Ref<Person>>& list) {
        std::vector<Person*> out;
        for (const Ref<Person>& p : list) out.push_back(p.Get());
        return out;
    }

    // Owned by the suite: allocated in `SetUpTestSuite`, deleted and cleared in
    // `TearDownTestSuite`.
    static SceneLoadResult* loaded_;
};
SceneLoadResult* GameSceneCheck::loaded_ = nullptr;

// Every reference field of a component: a single reference set, a list non-empty with every
// entry set. Fields in `filled_later` are filled by the behaviour itself and are skipped.
std::vector<std::string> UnsetReferences(const Component& c, const std::set<std::string>& filled_later) {
    std::vector<std::string> unset;
    // Goes through the registered fields rather than a list written here, so a new reference field
    // on the component is checked without touching this test. If the behaviour fills that field
    // itself, its name must go into `filled_later`.
    for (const FieldInfo* f : Registry::Get().Fields(c.TypeName())) {
        if (!f->holds_refs || filled_later.count(f->name)) continue;
        const json v = f->get(c);
        // Three things count as unset: a null value, an empty list, and a list with even one null
        // entry. A list of two set entries and a null is reported just like an empty one.
        const bool bad = v.is_null() || (v.is_array() && (v.empty() || std::any_of(v.begin(), v.end(), [](const json& e) {
                                                              return e.is_null();
                                                          })));
        if (bad) unset.push_back(f->name);
    }
    return unset;
}

bool Near(const Vec3& a, const Vec3& b, float eps) { return glm::length(a - b) < eps; }

TEST(GameSceneFile, LoadsWithoutAnErrorLine) {
    LogCapture log;
    // Loads a copy of its own instead of using the suite's, because the log capture has to be in
    // place before loading begins. The call to `front()` in the message below is evaluated only
    // when the list of errors is not empty.
    const SceneLoadResult result = LoadGameScene();
    EXPECT_TRUE(result.ok()) << result.ErrorText();
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(GameSceneCheck, TheDirectorHasEveryReferenceSet) {
    EXPECT_EQ(UnsetReferences(director(), {}), std::vector<std::string>{});
    // What start-up and the behaviours find by name is there under that name.
    for (const char* name : {"Root", "PlaceInfo", "MessageData", "PlayerGroup", "Vehicles"})
        EXPECT_NE(scene().FindPath(name), nullptr) << name;
    EXPECT_NE(At("PlaceInfo").GetComponentInChildren<PlaceInfo>(true), nullptr);
    EXPECT_NE(At("MessageData").GetComponentInChildren<MessageData>(true), nullptr);
    // Compares addresses: searching from the group and following the director's own reference must
    // both end at the same component, or start-up and the director would work with different
    // players.
    EXPECT_EQ(At("PlayerGroup").GetComponentInChildren<PlayerMoveController>(true), &player());
    EXPECT_EQ(director().playerMoveController.Get(), &player());
    EXPECT_EQ(director().placeInfo.Get(), &places());
}

TEST_F(GameSceneCheck, ThePlayerHasEveryReferenceItsStartUpAndContactsDoNotFill) {
    // Filled by start-up, the character switch or contacts; the body needs the physics layer.
    std::set<std::string> filled_later = {"_animation", "rightHand", "leftHand", "currentWeapon", "targetWeapon",
                                          "targetPerson", "targetVehicle", "currentActionObject"};
    // As long as the physics body class is not registered, an empty `_characterBody` is excused.
    // Once it is, the scene must set the field, and the expected input type below changes with it.
    if (!Registered("PhysicsBody")) filled_later.insert("_characterBody");
    EXPECT_EQ(UnsetReferences(player(), filled_later), std::vector<std::string>{});
    EXPECT_TRUE(player().gameObject().CompareTag("Player"));
    EXPECT_EQ(player().gameObject().parent(), &At("PlayerGroup"));
    EXPECT_EQ(player().inputType, Registered("PhysicsBody") ? InputType::NewJoystick : InputType::Normal);
}

// Students go to school at the seat of their home place and, by their number, to the PC room
// (positions 1-10), the toilet (positions 0-11) and the restaurant.
TEST_F(GameSceneCheck, StudentsHaveDistinctValidSeatsAndNumbers) {
    const std::vector<Person*> students = Members(director().studentPersonList);
    // Twelve is the least that reaches every position tested below, since the toilet check runs up
    // to position 11.
    ASSERT_GE(students.size(), 12u);
    std::vector<Vec3> seats;
    std::set<int> numbers;
    bool swimmer = false;
    for (std::size_t i = 0; i < students.size(); ++i) {
        const Person& s = *students[i];
        SCOPED_TRACE(s.gameObject().Path());
        EXPECT_EQ(s.personType, PersonType::Student);
        // `iNo` is the index into the PC room, toilet and restaurant seats alike, so a number used
        // twice would put two students on one seat.
        EXPECT_TRUE(numbers.insert(s.iNo).second) << "iNo " << s.iNo << " twice";
        // Both ends count, so ten students are checked. The student at position 0 is left out here
        // but still needs a toilet and a restaurant seat.
        if (i >= 1 && i <= 10) {
            EXPECT_TRUE(places().student_pcroomSeatList.InRange(s.iNo));
        }
        if (i <= 11) {
            EXPECT_TRUE(places().toilet_seatList.InRange(s.iNo) && places().toilet_seatAngleList.InRange(s.iNo));
        }
        EXPECT_TRUE(places().restaurant_seatList.InRange(s.iNo) && places().restaurant_seatAngleList.InRange(s.iNo));

        const std::optional<SeatTable> table = SchoolSeatTable(places(), s.personType, s.personPlace);
        // Has to be fatal: the lines below dereference the table. The range check after it is
        // fatal for the same reason, since the seat is then read by that index.
        ASSERT_TRUE(table) << "no seat table for its home place";
        ASSERT_TRUE(table->seats->InRange(s.iPositionNo) && table->angles->InRange(s.iPositionNo))
            << table->name << " has no entry " << s.iPositionNo;
        // Entry 0 of the classroom table is a placeholder at the origin, not a seat.
        if (s.personPlace == PersonPlace::ClassRoom) {
            EXPECT_NE(s.iPositionNo, 0);
        }
        const Vec3 seat = (*table->seats)[s.iPositionNo];
        // Compares with the seats of all earlier students, whichever table they came from. Two
        // entries of different tables less than 0.5 units apart fail just like one entry used
        // twice.
        for (const Vec3& other : seats) EXPECT_FALSE(Near(seat, other, 0.5f)) << "seat shared near " << seat.x << "," << seat.z;
        seats.push_back(seat);

        if (s.personPlace == PersonPlace::ClassRoom) {
            EXPECT_EQ(s.defaultState, PersonState::Sit);
        }
        // Only students who swim by default need laps: at least two waypoints, each within 0.01 of
        // the seat's height, so the path stays level with the water. One such student is enough
        // for the check after the loop.
        if (s.personPlace == PersonPlace::Pool && s.defaultState == PersonState::Swim) {
            swimmer = true;
            EXPECT_GE(s.positionList.Count(), 2);
            for (const Vec3& p : s.positionList) EXPECT_NEAR(p.y, seat.y, 0.01f) << "a lap waypoint off the water";
        }
    }
    EXPECT_TRUE(swimmer) << "no student swims laps in the pool";
}

TEST_F(GameSceneCheck, TeachersHaveDistinctTeacherSeatsAndPoliceAreOfficers) {
    const std::vector<Person*> teachers = Members(director().teacherPersonList);
    ASSERT_GE(teachers.size(), 3u);
    std::set<int> seats, numbers;
    // Starts the set with the students' numbers. A teacher whose `iNo` equals that of a student or
    // of an earlier teacher then fails to insert, for both index the same restaurant seats.
    for (const Person* s : Members(director().studentPersonList)) numbers.insert(s->iNo);
    for (const Person* t : teachers) {
        SCOPED_TRACE(t->gameObject().Path());
        EXPECT_EQ(t->personType, PersonType::Teacher);
        EXPECT_TRUE(places().teacher_seatList.InRange(t->iPositionNo) && places().teacher_seatAngleList.InRange(t->iPositionNo));
        EXPECT_TRUE(seats.insert(t->iPositionNo).second);
        EXPECT_TRUE(numbers.insert(t->iNo).second) << "restaurant seat shared";
        EXPECT_TRUE(places().restaurant_seatList.InRange(t->iNo));
    }
    const std::vector<Person*> police = Members(director().policePersonList);
    ASSERT_GE(police.size(), 2u);
    for (const Person* p : police) EXPECT_EQ(p->personType, PersonType::Police) << p->gameObject().Path();
}

TEST_F(GameSceneCheck, TheTownHasEveryKindOfPersonAWalkerAndDecorativeAnimals) {
    std::map<PersonType, int> kinds;
    bool walker = false;
    for (const Person* p : scene().FindComponents<Person>(true)) {
        ++kinds[p->personType];
        // A walker must meet all three conditions at once: loop mode, at least two points to walk
        // between, and an agent to move it.
        if (p->personMode == PersonMode::Loop && p->positionList.Count() >= 2 && p->gameObject().GetComponent<NavAgent>())
            walker = true;
    }
    for (PersonType k : {PersonType::Student, PersonType::Teacher, PersonType::Staff, PersonType::Police,
                         PersonType::Animal, PersonType::Cat})
        EXPECT_GE(kinds[k], 1) << "no person of kind " << int(k);
    EXPECT_TRUE(walker) << "no person walks a loop";

    // Decorative cats show a cat pose; decorative animals are marked once the marker exists.
    const std::vector<GameObject*> cats = ChildrenOf(scene(), "Persons/Cats");
    ASSERT_GE(cats.size(), 2u);
    for (GameObject* cat : cats) {
        const Animator* a = cat->GetComponent<Animator>();
        ASSERT_NE(a, nullptr) << cat->Path();
        EXPECT_EQ(a->rig, AnimRig::Quadruped);
        // The default state has to be one of the animator's own states. A name missing from that
        // list would leave the cat without a pose to show.
        EXPECT_NE(std::find(a->states.begin(), a->states.end(), a->defaultState), a->states.end()) << cat->Path();
        if (Registered("Cat")) {
            EXPECT_NE(ComponentNamed(*cat, "Cat"), nullptr) << cat->Path();
        }
    }
    const std::vector<GameObject*> critters = ChildrenOf(scene(), "Persons/Critters");
    ASSERT_GE(critters.size(), 2u);
    for (GameObject* c : critters)
        if (Registered("Animal")) {
            EXPECT_NE(ComponentNamed(*c, "Animal"), nullptr) << c->Path();
        }
}

// What a person's start-up finds: its agent, an animated child, the sensor child and the head
// widgets in their order of discovery (bubble image first, then name plate and message texts,
// then the HP bar).
TEST_F(GameSceneCheck, EveryPersonIsLaidOutAsItsStartUpExpects) {
    const std::vector<Person*> persons = scene().FindComponents<Person>(true);
    // Without this an empty scene would pass, as the loop would check nobody.
    ASSERT_FALSE(persons.empty());
    for (const Person* p : persons) {
        const GameObject& o = p->gameObject();
        SCOPED_TRACE(o.Path());
        EXPECT_NE(o.GetComponent<NavAgent>(), nullptr);
        // The search in the children used next also accepts the object itself, so this check is
        // what makes sure the animator found there sits on a child.
        EXPECT_EQ(o.GetComponent<Animator>(), nullptr) << "the controller belongs on a child";
        const Animator* a = o.GetComponentInChildren<Animator>(true);
        ASSERT_NE(a, nullptr);
        for (const std::string& state : kPersonStates)
            EXPECT_NE(std::find(a->states.begin(), a->states.end(), state), a->states.end()) << "no state " << state;

        const auto sensor = std::find_if(o.children().begin(), o.children().end(),
                                         [](const GameObject* c) { return c->CompareTag("PersonSensor"); });
        ASSERT_NE(sensor, o.children().end()) << "no child tagged PersonSensor";
        // The sensor's trigger reaches the player's body anywhere within the melee reach.
        const Component* box = ComponentNamed(**sensor, "BoxCollider");
        const Component* sphere = ComponentNamed(**sensor, "SphereCollider");
        // Either shape will do. The conditional expressions below pick the box when there is one
        // and dereference the sphere otherwise, so at least one must exist.
        ASSERT_TRUE(box || sphere) << "the sensor has no volume";
        EXPECT_EQ(FieldValue(box ? *box : *sphere, "isTrigger"), true);
        // For a box the reach is half the shorter horizontal side, its weakest direction. A size
        // of 2 by 1 by 3 gives min(2, 3) / 2 = 1; the height of 1 plays no part.
        const float reach = box ? std::min(FieldValue(*box, "size")[0].get<float>(), FieldValue(*box, "size")[2].get<float>()) / 2
                                : FieldValue(*sphere, "radius").get<float>();
        const Component* body = ComponentNamed(player().gameObject(), "CapsuleCollider");
        ASSERT_NE(body, nullptr);
        // The attack range is stored squared, so the root is taken before comparing. With a stored
        // 4 the range is 2, and a sensor reach of 1.5 plus a body radius of 0.5 is just enough.
        EXPECT_GE(reach + FieldValue(*body, "radius").get<float>(), std::sqrt(p->sqrAttackRange));

        const Image* bubble = o.GetComponentInChildren<Image>(true);
        const std::vector<Text*> texts = o.GetComponentsInChildren<Text>(true);
        ASSERT_NE(bubble, nullptr);
        ASSERT_GE(texts.size(), 2u);
        // Order matters here: text 0 is taken as the name plate and text 1 as the message. Moving
        // the bubble above the name plate in the hierarchy would swap them.
        EXPECT_EQ(texts[1]->gameObject().parent(), &bubble->gameObject()) << "the second text is not the bubble's";
        EXPECT_NE(texts[0]->gameObject().parent(), &bubble->gameObject()) << "the name plate is inside the bubble";
        EXPECT_NE(o.GetComponentInChildren<Slider>(true), nullptr);
        const Canvas* canvas = o.GetComponentInChildren<Canvas>(true);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode, CanvasRenderMode::WorldSpace);

        EXPECT_FALSE(p->personNameEN.empty());
        // In UTF-8 each byte of a character outside ASCII has its top bit set, so one such byte is
        // enough. A name in plain Latin letters fails; the test does not tell Japanese from other
        // non-ASCII scripts.
        EXPECT_TRUE(std::any_of(p->personNameJP.begin(), p->personNameJP.end(), [](char ch) { return ch & 0x80; }))
            << "no Japanese name: '" << p->personNameJP << "'";
    }
}

TEST_F(GameSceneCheck, ThePlayerCarriesAModelForEverySelectableCharacterAndEachClothesKind) {
    const PlayerMoveController& pmc = player();
    const std::vector<GameObject*> models = ChildrenOf(scene(), "PlayerGroup/Player/Models");
    std::set<int> numbers;
    // The numbers come from the component when its class is registered, otherwise from the
    // object's name: "Model12" loses its first five characters and gives 12. In that case a model
    // name must be "Model" followed by digits.
    if (Registered("Character")) {
        for (GameObject* m : models) {
            const Component* c = ComponentNamed(*m, "Character");
            ASSERT_NE(c, nullptr) << m->Path();
            numbers.insert(FieldValue(*c, "iCharacterNo").get<int>());
        }
    } else {
        for (GameObject* m : models) numbers.insert(std::stoi(m->name().substr(std::string("Model").size())));
    }
    // Besides the fixed numbers, this asks for the four the player itself names for normal, naked,
    // bath towel and swimwear. Changing one of those fields therefore calls for a model with the
    // new number.
    for (int n : {0, 1, 2, 3, 4, 12, 15, 16, pmc.iNormalCharacterNo, pmc.iCharacterNakedNo, pmc.iCharacterBathTowelNo,
                  pmc.iCharacterSwimwearNo})
        EXPECT_TRUE(numbers.count(n)) << "no model for character " << n;
    for (GameObject* m : models) EXPECT_NE(m->GetComponent<Animator>(), nullptr) << m->Path();

    // The walking camera stands free and its orbit controller keeps it behind the player (so
    // walls stop it); the three others ride along as the player's children, for riding and
    // inside.
    for (const Ref<GameObject>* cam : {&pmc.mainCamera, &pmc.mainCameraBike, &pmc.mainCameraCar, &pmc.mainCameraInner}) {
        ASSERT_TRUE(*cam);
        // Compares the address of the field, not the camera it refers to, so the exception holds
        // for the walking camera's slot alone.
        if (cam == &pmc.mainCamera) {
            EXPECT_NE((*cam)->parent(), &pmc.gameObject()) << (*cam)->Path();
            EXPECT_EQ((*cam)->tag(), "MainCamera");
        } else {
            EXPECT_EQ((*cam)->parent(), &pmc.gameObject()) << (*cam)->Path();
        }
        if (Registered("Camera")) {
            EXPECT_NE(ComponentNamed(**cam, "Camera"), nullptr) << (*cam)->Path();
        }
    }
    if (Registered("CameraController")) {
        const GameObject* area = scene().FindPath("Canvases/CanvasUI/TurnArea");
        ASSERT_NE(area, nullptr);
        const Component* orbit = ComponentNamed(*area, "CameraController");
        ASSERT_NE(orbit, nullptr);
        // A reference field reads back as the path of the object it points to, so it is compared
        // with the player's path.
        EXPECT_EQ(FieldValue(*orbit, "player"), pmc.gameObject().Path());
        EXPECT_EQ(FieldValue(*orbit, "drivesItself"), true) << "no drag pad steps it in this scene";
        EXPECT_EQ(FieldValue(*orbit, "followHeading"), true);
    }
    // Director and player each keep their own references to these cameras. They must name the same
    // objects, otherwise one would switch a camera the other does not use.
    EXPECT_EQ(pmc.mainCamera.Get(), director().mainCamera.Get());
    EXPECT_EQ(pmc.mainCameraInner.Get(), director().mainCameraInner.Get());
    EXPECT_EQ(Tagged(pmc.gameObject(), "PlayerSensor").size(), 1u);
    if (Registered("PhysicsBody")) {
        EXPECT_NE(ComponentNamed(pmc.gameObject(), "PhysicsBody"), nullptr);
    }
}

TEST_F(GameSceneCheck, VehiclesStandTaggedUnderVehiclesAndTheBusDrivesAClosedLine) {
    const std::vector<GameObject*> vehicles = ChildrenOf(scene(), "Vehicles");
    // The key depends on what is registered: the stored vehicle type as text, such as "2", or the
    // object's name when there is no vehicle class yet. The checks after the loop use the matching
    // form.
    std::map<std::string, int> kinds;
    for (GameObject* v : vehicles) {
        SCOPED_TRACE(v->Path());
        EXPECT_TRUE(v->CompareTag("Vehicle"));
        if (Registered("BoxCollider")) {
            const Component* volume = ComponentNamed(*v, "BoxCollider");
            ASSERT_NE(volume, nullptr);
            EXPECT_EQ(FieldValue(*volume, "isTrigger"), true);
        }
        const Component* vehicle = ComponentNamed(*v, "Vehicle");
        // Leaves before the null check below, since without the class no object can carry the
        // component. Tag and volume have been checked by then in either case.
        if (!Registered("Vehicle")) {
            ++kinds[v->name()];
            continue;
        }
        ASSERT_NE(vehicle, nullptr);
        ++kinds[FieldValue(*vehicle, "vehicleType").dump()];
        EXPECT_FALSE(FieldValue(*vehicle, "seatList").empty());
        if (FieldValue(*vehicle, "isAutomaticOperation") == true) {
            const json stops = FieldValue(*vehicle, "positionList");
            EXPECT_GE(stops.size(), 2u);
            // Stops, ranges and waiting times are parallel lists, one entry of each per stop. A
            // stop added to the scene needs an entry in all three, and a waiting time may be 0 but
            // not negative.
            EXPECT_EQ(FieldValue(*vehicle, "positionRangeList").size(), stops.size());
            const json waits = FieldValue(*vehicle, "stoptimeList");
            ASSERT_EQ(waits.size(), stops.size());
            for (const json& w : waits) EXPECT_GE(w.get<double>(), 0.0);
        }
    }
    if (Registered("Vehicle")) {
        // Kinds by their stored values: Bike 0, Car 1, Bus 2, Tram 3, Helicopter 4.
        for (const char* kind : {"0", "1", "2", "3", "4"}) EXPECT_GE(kinds[kind], 1) << "no vehicle of kind " << kind;
        const Component* bus = ComponentNamed(At("Vehicles/Bus"), "Vehicle");
        EXPECT_EQ(FieldValue(*bus, "isAutomaticOperation"), true);
        // The bus needs one stop more than the two asked of other automatic vehicles.
        EXPECT_GE(FieldValue(*bus, "positionList").size(), 3u);
    } else {
        // Without the class each name must occur exactly once, whereas the typed check above
        // accepts several vehicles of a kind.
        for (const char* name : {"Bus", "Tram", "Bike0", "Car0", "Helicopter"}) EXPECT_EQ(kinds[name], 1) << name;
    }
}

TEST_F(GameSceneCheck, WeaponPickupsForEachKindAndTheHolderWithItsModels) {
    const std::vector<GameObject*> pickups = Tagged(At("Weapons"), "WeaponSensor");
    ASSERT_EQ(pickups.size(), 3u);
    GameObject& holder = At("Root/WeaponHolder");
    EXPECT_FALSE(holder.activeSelf()) << "the holder hangs hidden under Root while no weapon is held";
    ASSERT_EQ(holder.children().size(), 3u);
    // What follows reads weapon fields, so it waits until the class is registered. The counts and
    // the hidden holder are checked either way.
    if (!Registered("Weapon")) return;
    EXPECT_NE(ComponentNamed(holder, "RightWeapon"), nullptr);
    const json weapon_list = FieldValue(player(), "weaponList");
    // The player's list must have one entry for each model under the holder. Pickups index this
    // list, so adding a model means extending both.
    ASSERT_EQ(weapon_list.size(), holder.children().size());
    std::set<int> kinds;
    for (GameObject* p : pickups) {
        const Component* w = ComponentNamed(*p, "Weapon");
        ASSERT_NE(w, nullptr) << p->Path();
        const int no = FieldValue(*w, "iWeaponNo").get<int>();
        // `iWeaponNo` is an index into the player's weapon list, here 0 to 2. The check is fatal
        // because the entry is read by that index just below.
        ASSERT_TRUE(no >= 0 && no < int(weapon_list.size())) << p->Path();
        kinds.insert(FieldValue(*w, "weaponType").get<int>());
        // The model shown for this pickup is of the same kind.
        const Component* model = ComponentNamed(*scene().FindPath(weapon_list[std::size_t(no)].get<std::string>()), "Weapon");
        EXPECT_EQ(FieldValue(*model, "weaponType"), FieldValue(*w, "weaponType")) << p->Path();
    }
    // Three pickups and three kinds, so each kind occurs exactly once. Two pickups of one kind
    // would leave the set short.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3}));
}

// Toilet seats (12), a standing toilet (13), a changing place (7) for each clothes kind and
// chairs (12) among the chair objects the director shows. A changing place switches clothes on
// arrival and shows no comment, so its volume is not tagged for the player's trigger.
TEST_F(GameSceneCheck, ActionPointsOfEveryKindAreTaggedVolumes) {
    const std::vector<GameObject*> points = ChildrenOf(scene(), "ActionPoints");
    const std::vector<GameObject*> chairs = Tagged(At("ChairObjects"), "ActionObject");
    EXPECT_EQ(director().chairObjects.Get(), &At("ChairObjects"));
    // The director must hold this very object, because the chairs counted here are the ones it
    // shows and hides as a group.
    ASSERT_GE(chairs.size(), 4u);
    ASSERT_GE(points.size(), 8u);
    if (!Registered("ActionEventObject")) return;
    std::multiset<int> ids;
    std::set<int> clothes;
    for (GameObject* p : points) {
        const Component* a = ComponentNamed(*p, "ActionEventObject");
        ASSERT_NE(a, nullptr) << p->Path();
        const int id = FieldValue(*a, "iActionId").get<int>();
        ids.insert(id);
        // Checks both directions: a changing place that carries the tag fails, and so does any
        // other action point that lacks it.
        EXPECT_EQ(p->CompareTag("ActionObject"), id != 7) << p->Path();
        if (id == 7) clothes.insert(FieldValue(*a, "iClothId").get<int>());
    }
    EXPECT_GE(ids.count(12), 1u);
    EXPECT_GE(ids.count(13), 1u);
    // Each changing place contributes its clothes number. The set must be exactly 0 to 3, so a
    // missing kind fails and so does an unknown one, while two places for the same kind are
    // allowed.
    EXPECT_EQ(clothes, (std::set<int>{0, 1, 2, 3}));
    for (GameObject* c : chairs) EXPECT_EQ(FieldValue(*ComponentNamed(*c, "ActionEventObject"), "iActionId"), 12) << c->Path();
}

// Each doorway of an inner place has a volume on either side: the inner one shows the place,
// the outer one hides it.
TEST_F(GameSceneCheck, InnerPlaceDoorwaysHaveAShowingAndAHidingSwitch) {
    const std::vector<GameObject*> switches = ChildrenOf(scene(), "InnerPlaceSwitches");
    ASSERT_GE(switches.size(), 6u);
    // The loop below takes the children in pairs and reads i + 1, so an odd count would run past
    // the end. Six switches make three doorways.
    ASSERT_EQ(switches.size() % 2, 0u);
    for (std::size_t i = 0; i < switches.size(); i += 2) {
        const GameObject& in = *switches[i];
        const GameObject& out = *switches[i + 1];
        SCOPED_TRACE(in.Path());
        // Drops the last two characters, "In", and appends "Out": "HallIn" must be followed by
        // "HallOut". The two switches of a doorway therefore have to stay next to each other, the
        // inner one first.
        EXPECT_EQ(in.name().substr(0, in.name().size() - 2) + "Out", out.name());
        for (const GameObject* s : {&in, &out}) {
            if (!Registered("BoxCollider")) break;
            const Component* volume = ComponentNamed(*s, "BoxCollider");
            ASSERT_NE(volume, nullptr);
            EXPECT_EQ(FieldValue(*volume, "isTrigger"), true);
        }
        if (Registered("SwitchObject")) {
            // The flag is what tells the two sides apart: true shows the place, false hides it.
            // Swapped flags would hide the room from a player who has just walked in.
            EXPECT_EQ(FieldValue(*ComponentNamed(in, "SwitchObject"), "flag"), true);
            EXPECT_EQ(FieldValue(*ComponentNamed(out, "SwitchObject"), "flag"), false);
        }
    }
}

// The menu labels are the buttons' own captions, as many as the tables have entries, and the
// scene shows the English tables until the player relabels it.
TEST_F(GameSceneCheck, MenuLabelsAreButtonCaptionsMatchingTheTextTables) {
    const MessageData& tables = *At("MessageData").GetComponent<MessageData>();
    const PlayerMoveController& pmc = player();
    // One row per menu: the player's label list, the English table behind it and the number of
    // labels the scene must have. The lists are held by pointer, so the rows look at the scene's
    // own data.
    struct Labels {
        const char* name;
        const List<Ref<Text>>* labels;
        const List<std::string>* english;
        int expected;
    };
    for (const Labels& l : {Labels{"textGoList", &pmc.textGoList, &tables.goList_en, 25},
                            Labels{"textEventList", &pmc.textEventList, &tables.eventList_en, 5},
                            Labels{"textPersonActionList", &pmc.textPersonActionList, &tables.personActionList_en, 7}}) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(l.labels->Count(), l.expected);
        // The label count must match exactly, but a table may be longer than its menu; entries
        // beyond the last label are not compared. Being fatal, this also keeps the index into the
        // table in range.
        ASSERT_LE(l.labels->Count(), l.english->Count());
        for (int i = 0; i < l.labels->Count(); ++i) {
            const Text& t = *(*l.labels)[i];
            EXPECT_EQ(t.text, (*l.english)[i]) << i;
            // The caption must be a direct child of its button, as the loop after this one
            // switches on the label's parent to tell whether the entry is shown.
            EXPECT_NE(t.gameObject().parent()->GetComponent<Button>(), nullptr) << t.gameObject().Path();
        }
    }
    // Go-list entries without a name have no place to go to and are not shown.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(pmc.textGoList[i]->gameObject().parent()->activeSelf(), !tables.goList_en[i].empty()) << i;
}

}  // namespace
}  // namespace st::game::test
