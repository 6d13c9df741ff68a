// The links between the game's layers: each implementation is found through the scene by name,
// answers through its link, and a stand-in in its place receives the calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/value_codec.h"
#include "game/director/message_data.h"
#include "engine/physics/collider.h"
#include "game/persons/person_sensor.h"
#include "game/persons/vehicle.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

// A director stand-in below "Root": records what persons and the player ask of it.
class StandInDirector : public Behaviour, public DirectorLink, public PersonDirectorLink {
    ST_COMPONENT(StandInDirector)
public:
    void ShowGameOver() override { calls.push_back("ShowGameOver"); }
    void WriteDirectorLanguage(int language) override { calls.push_back("Language " + std::to_string(language)); }
    // Echoes the table name instead of recording it, as a const method cannot add to calls.
    std::vector<std::string> Table(std::string_view name) const override { return {std::string(name)}; }
    void DisplayComment(std::string comment) override { calls.push_back("Comment " + comment); }
    void CloseComment() override { calls.push_back("CloseComment"); }
    void ReportTeacher() override { calls.push_back("ReportTeacher"); }
    void ReportPolice() override { calls.push_back("ReportPolice"); }
    // Records only x, cut to a whole number, so that the expected text does not depend on small
    // fractions.
    void StartDispatchVicinity(Vec3 p) override { calls.push_back("Vicinity " + std::to_string(int(p.x))); }

    std::vector<std::string> calls;
};

// A player stand-in below "PlayerGroup".
class StandInPlayer : public Behaviour, public PlayerLink {
    ST_COMPONENT(StandInPlayer)
public:
    PlayerState State() const override { return PlayerState::Kick; }
    Vec3 Position() const override { return transform().position(); }
    int Language() const override { return 1; }
    void Damage(int iDamage) override { damage += iDamage; }
    GameObject& Object() const override { return gameObject(); }

    int damage = 0;
};

TEST(PersonLinks, APersonFindsThePlayerAndTheDirectorThroughTheirLinks) {
    Engine engine;
    Scene& s = engine.scene();
    GameObject& group = s.CreateObject("PlayerGroup");
    GameObject& playerObject = s.CreateObject("Someone", &group);
    playerObject.transform().SetPosition(Vec3(4, 0, 2));
    StandInPlayer& player = playerObject.AddComponent<StandInPlayer>();
    // The inner call runs first and creates "Root", which becomes the parent of "Director".
    StandInDirector& director = s.CreateObject("Director", &s.CreateObject("Root")).AddComponent<StandInDirector>();
    GameObject& teacherObject = s.CreateObject("Teacher");
    Person& teacher = teacherObject.AddComponent<Person>();
    teacher.personType = PersonType::Teacher;
    engine.Tick();

    EXPECT_EQ(teacher.playerMoveController.Get(), &player);
    EXPECT_EQ(teacher.gameManager.Get(), &director);
    EXPECT_EQ(teacher.iLanguage, 1);  // copied from the player at start-up
    teacher.StartDispatch();
    EXPECT_EQ(teacher.personMode, PersonMode::Attack);
    // The target is a scene object, not a component, which is why the link offers Object() beside
    // its other calls.
    EXPECT_EQ(teacher.target.Get(), &playerObject);
    // The teacher was never given a position, so it stands at x 0 and the offset of 7 arrives as
    // "Vicinity 7".
    teacher.gameManager->StartDispatchVicinity(teacher.transform().position() + Vec3(7, 0, 0));
    teacher.gameManager->ReportTeacher();
    // Comparing the whole list also shows that StartDispatch above made no recorded call to the
    // director by itself.
    EXPECT_EQ(director.calls, (std::vector<std::string>{"Vicinity 7", "ReportTeacher"}));

    // A reference through a link follows the implementing component's life.
    engine.Destroy(&playerObject);
    // The tick lets the engine finish the destruction before the reference is checked.
    engine.Tick();
    EXPECT_FALSE(teacher.playerMoveController);
    // Using the emptied reference throws MissingReference instead of reaching into a destroyed
    // component, so callers that can outlive the player must test the reference first.
    EXPECT_THROW(teacher.playerMoveController->Language(), MissingReference);
}

// A striking person hurts the player through its link; a striking player hurts the person.
TEST(PersonLinks, ThePersonSensorStrikesThePlayerThroughItsLinkAndReadsItsState) {
    Engine engine;
    Scene& s = engine.scene();
    GameObject& playerObject = s.CreateObject("Someone", &s.CreateObject("PlayerGroup"));
    playerObject.SetTag("Player");
    StandInPlayer& player = playerObject.AddComponent<StandInPlayer>();  // always kicking
    Collider& body = playerObject.AddComponent<CapsuleCollider>();
    GameObject& personObject = s.CreateObject("Teacher");
    Person& teacher = personObject.AddComponent<Person>();
    teacher.personType = PersonType::Teacher;
    teacher.attackPower = 30;
    GameObject& sensorObject = s.CreateObject("PersonSensor", &personObject);
    PersonSensor& sensor = sensorObject.AddComponent<PersonSensor>();
    engine.Tick();
    // An ASSERT, since the strikes below would prove nothing if the sensor had found another
    // player or none.
    ASSERT_EQ(sensor.playerMoveController.Get(), &player);

    // The starting HP is read rather than written as a number, so the check below depends only on
    // kPlayerHit.
    const int hp = teacher.iHP;
    teacher.personState = PersonState::Kick;
    sensor.OnTriggerStay(body);
    EXPECT_EQ(teacher.iHP, hp - PersonSensor::kPlayerHit);  // the stand-in's State() is Kick
    // Puts the person back into Kick in case the first hit changed its state; otherwise a missing
    // second strike could be due to the state and not to the counters.
    teacher.personState = PersonState::Kick;
    sensor.OnTriggerStay(body);
    // The total covers both calls: one strike of attackPower 30 gives 30, two would give 60.
    EXPECT_EQ(player.damage, 30);  // one strike: the sensor's counters keep the second back
}

TEST(PlayerLinks, ThePlayerFindsTheDirectorBelowRootAndItsDamageEndsTheGame) {
    SchoolScene school;
    StandInDirector& director =
        school.engine.scene().CreateObject("Director", school.engine.scene().Find("Root")).AddComponent<StandInDirector>();
    PlayerMoveController& player = *school.player;
    player.gameManager = school.engine.scene().Find("Root")->GetComponentInChildren<DirectorLink>();
    GameObject& model = school.engine.scene().CreateObject("Model", &player.gameObject());
    player._animation = &model.AddComponent<Animator>();
    // The animator needs these state names, because the steps below read back "Damage" and "Down"
    // from it.
    player._animation->states = List<std::string>{"Idle", "Damage", "Down"};
    LogCapture log;
    struct Step {
        int damage;
        int hp;
        PlayerState state;
        const char* animation;
        std::size_t gameOvers;
    };
    // The hits add up on the same player: 30 leaves 70, then 80 would leave -10 but iHp is stored
    // as 0. Only this second step brings the player to Die and adds a call to the director, so the
    // list grows from 0 to 1.
    const Step steps[] = {{30, 70, PlayerState::Damage, "Damage", 0}, {80, 0, PlayerState::Die, "Down", 1}};
    for (const Step& step : steps) {
        player.Damage(step.damage);
        EXPECT_EQ(player.iHp, step.hp) << step.damage;
        EXPECT_EQ(player.State(), step.state) << step.damage;
        EXPECT_EQ(player._animation->currentState(), step.animation) << step.damage;
        EXPECT_EQ(director.calls.size(), step.gameOvers) << step.damage;
    }
    EXPECT_EQ(director.calls, std::vector<std::string>{"ShowGameOver"});
    EXPECT_TRUE(log.Contains("Player Damage: Before HP:70"));
    // The log line carries the value before it is raised to 0, which is why it shows -10 while iHp
    // reads 0.
    EXPECT_TRUE(log.Contains("Player Damage: After  HP:-10"));

    // Without a director the call ends with the missing reference, after the player is down.
    // (A dead player takes no more hits, so the player is up again first.)
    player.gameManager.Reset();
    player.Relieve();
    // With 5 left, a hit of 10 is deadly again and leads to the call on the director.
    player.iHp = 5;
    EXPECT_THROW(player.Damage(10), MissingReference);
    // Five less ten would be -5; reading 0 shows that the new value was already stored and limited
    // when the exception left Damage.
    EXPECT_EQ(player.iHp, 0);
}

TEST(DirectorLinks, TheDirectorReadsTheTextTablesWritesItsLanguageAndShowsTheGameOver) {
    SchoolScene school;
    Person& student = school.AddPerson({"Student"});
    Person& teacher = school.AddPerson({"Teacher", PersonType::Teacher, 12});
    GameManager& director = school.AddDirector();
    Scene& s = school.engine.scene();
    director.canvasUI = &s.CreateObject("CanvasUI");
    director.canvasGameOver = &s.CreateObject("CanvasGameOver");
    school.Tick();
    // Both start from Run, so that Idle after the game over can only come from ShowGameOver.
    student.personState = teacher.personState = PersonState::Run;

    // Calls go through the interface type, as the persons and the player make them.
    DirectorLink& link = director;
    LogCapture log;
    EXPECT_THROW(link.Table("languageList"), MissingReference);  // no "MessageData" yet
    // The missing object is reported by the exception alone; no error is logged as well.
    EXPECT_TRUE(log.Errors().empty());
    // No tick follows, so Table has to look for the object at each call and must not remember the
    // earlier failure.
    s.CreateObject("MessageData").AddComponent<MessageData>();
    EXPECT_EQ(link.Table("personActionList_jp")[6], "プレゼント");
    EXPECT_EQ(link.Table("languageList").size(), 2u);
    // An unknown table name gives FieldError, unlike the MissingReference for an absent
    // "MessageData" object, so a caller can tell the two apart.
    EXPECT_THROW(link.Table("noSuchTable"), FieldError);
    link.WriteDirectorLanguage(1);
    EXPECT_EQ(director.iLanguage, 1);

    director.studentPersonList.Add(nullptr);  // an empty entry does not stop the game over
    link.ShowGameOver();
    EXPECT_EQ(student.personState, PersonState::Idle);
    EXPECT_EQ(teacher.personState, PersonState::Idle);
    EXPECT_FALSE(director.canvasUI->activeSelf());
    EXPECT_TRUE(director.canvasGameOver->activeSelf());
    // The scene's buttons reach it by name.
    EXPECT_NE(Registry::Get().FindOp("GameManager", "ShowGameOver"), nullptr);
}

TEST(VehicleAndPersonLinks, TheyAnswerWithTheirOwnFigures) {
    SchoolScene school;
    Person& p = school.AddPerson({"Student", PersonType::Student, 7});
    p.iHP = 40;
    p.iMoney = 300;
    p.iToilet = 4500;
    p.iFriendShip = 60;
    p.strRelationShip = "friend";
    // A const link is enough to read the figures, so Info() must stay a const method.
    const PersonLink& link = p;
    const PersonInfo info = link.Info();
    EXPECT_EQ(info.iNo, 7);
    EXPECT_EQ(info.personNameEN, "Student EN");
    EXPECT_EQ(info.personNameJP, "Student JP");
    EXPECT_EQ(info.iHP, 40);
    EXPECT_EQ(info.iMoney, 300);
    EXPECT_EQ(info.iToilet, 4500);
    EXPECT_EQ(info.iFriendShip, 60);
    EXPECT_EQ(info.strRelationShip, "friend");

    GameObject& bus = school.engine.scene().CreateObject("Bus");
    Vehicle& v = bus.AddComponent<Vehicle>();
    v.vehicleType = VehicleType::Bus;
    const VehicleLink& vehicle = v;
    EXPECT_EQ(vehicle.Kind(), VehicleType::Bus);
    // FirstSeat returns an optional value; callers must test it before use, as here with an empty
    // seatList.
    EXPECT_FALSE(vehicle.FirstSeat());  // no seats listed
    v.seatList = List<Vec3>{Vec3(1, 2, 3), Vec3(4, 5, 6)};
    ASSERT_TRUE(vehicle.FirstSeat());
    EXPECT_EQ(vehicle.FirstSeat()->offset, Vec3(1, 2, 3));
    // seatAngleList is still empty, so the seat gets zero angles instead of being refused. The two
    // lists may differ in length.
    EXPECT_EQ(vehicle.FirstSeat()->angles, Vec3(0, 0, 0));
    v.seatAngleList = List<Vec3>{Vec3(0, 90, 0)};
    // The first angle belongs to the first seat; the second seat still has no entry in the angle
    // list.
    EXPECT_EQ(vehicle.FirstSeat()->angles, Vec3(0, 90, 0));
    EXPECT_EQ(&vehicle.Object(), &bus);
}

// Scene data sets a reference through a link by object path, like a component reference.
TEST(LinkReferences, SceneDataSetsThemByPathAndNamesTheLinkAnObjectLacks) {
    SchoolScene school;
    Scene& s = school.engine.scene();
    GameObject& busObject = s.CreateObject("Bus");
    busObject.AddComponent<Vehicle>();
    const FieldInfo* field = Registry::Get().FindField("PlayerMoveController", "targetVehicle");
    ASSERT_NE(field, nullptr);
    SceneRefs refs(s);
    SetContext ctx;
    ctx.refs = &refs;
    // Tells the setter which object holds the reference that is being set.
    ctx.from = &school.player->gameObject();
    field->set(*school.player, "Bus", ctx);
    EXPECT_EQ(&school.player->targetVehicle->Object(), &busObject);
    // Reading the field gives back the path that was written, so the value survives a round trip
    // through scene data.
    EXPECT_EQ(field->get(*school.player), "Bus");
    try {
        // "Root" exists in the scene, so the path resolves and the failure must come from the
        // missing link component, not from an unknown object.
        field->set(*school.player, "Root", ctx);
        // Reached only if set() did not throw.
        ADD_FAILURE() << "Root has no vehicle";
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("no VehicleLink component"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace st::game::test
