// Meeting persons and things: the information panel's texts, the player's pose for an action
// and its answer, the trigger's bookkeeping of persons, pickups and action points (with
// overlapping volumes), the action points' own triggers and the vehicle sensor.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/persons/vehicle.h"
#include "game/player/action_event_object.h"
#include "game/player/person_info_labels.h"
#include "game/player/player_sensor.h"
#include "tests/game/player/player_fixture.h"
#include "tests/game/player/stand_in_person.h"

namespace st::game {
namespace {

using test::AddPerson;
using test::AddVolume;
using test::PlayerScene;

// Covers what happens when the player comes near persons, pickups, action points and vehicles.
// Pure functions (PersonInfoLabels, PlayerActionPoses) are checked on their own, then the
// controller methods that use such results. Contacts are made by calling the trigger handlers
// directly, so the order of enter, stay and exit is exactly the order of the calls. Those handlers
// set the controller's current targets, which ActionPerson, ShowPersonInfo and PushButtonX then
// read. Recorders in the persons and the directors keep what they were told, so the tests can
// compare it afterwards.
PersonInfo Figures(int toilet) {
    PersonInfo p;
    p.personNameEN = "Aoi Mori";
    p.personNameJP = "森 葵";
    p.iNo = 7;
    p.iHP = 75;
    p.iMoney = 1000;
    p.iToilet = toilet;
    p.iFriendShip = -3;
    p.strRelationShip = "Friend";
    return p;
}

TEST(PersonInfoTexts, BothLanguagesWithTheToiletInThousandsTowardZero) {
    // 2999 / 1000 is cut to 2, not rounded to 3; the 999 further down gives 0 for the same reason.
    const auto en = PersonInfoLabels(0, Figures(2999));
    ASSERT_TRUE(en);
    EXPECT_EQ(en->info, "Information");
    EXPECT_EQ(en->name, "Name:Aoi Mori");
    EXPECT_EQ(en->no, "NO:7");
    EXPECT_EQ(en->hp, "HP:75");
    EXPECT_EQ(en->money, "Money:1000");
    EXPECT_EQ(en->toilet, "Toilet:2");
    EXPECT_EQ(en->friendship, "Friendship:-3");
    EXPECT_EQ(en->relationship, "Relationship:Friend");
    const auto jp = PersonInfoLabels(1, Figures(999));
    ASSERT_TRUE(jp);
    EXPECT_EQ(jp->info, "情報");
    EXPECT_EQ(jp->name, "名前:森 葵");
    EXPECT_EQ(jp->no, "NO:7");
    EXPECT_EQ(jp->hp, "HP:75");
    EXPECT_EQ(jp->money, "お金:1000");
    EXPECT_EQ(jp->toilet, "トイレ:0");
    EXPECT_EQ(jp->friendship, "友好度:-3");
    // Only the label is translated: the relationship text is passed through as stored, in both
    // languages.
    EXPECT_EQ(jp->relationship, "交際:Friend");
    // Shows the direction of the cut for negative figures: -1999 gives -1, where rounding down
    // would give -2.
    EXPECT_EQ(PersonInfoLabels(0, Figures(-1999))->toilet, "Toilet:-1");
    EXPECT_EQ(PersonInfoLabels(0, PersonInfo{})->name, "Name:");  // empty names: the bare label
    // Any language index other than 0 and 1 tried here yields an empty result, not English as a
    // default. The caller can then keep the labels it already has.
    EXPECT_FALSE(PersonInfoLabels(2, Figures(0)));
    EXPECT_FALSE(PersonInfoLabels(-1, Figures(0)));
}

TEST(PlayerActionPoses, ByNumberAndAnswer) {
    struct Case {
        int no;
        const char* notReady;  // r = -1
        const char* refused;   // r = 0
        const char* accepted;  // r = 1
    };
    // Action 5 has a pose for every answer, action 0 also when refused, and the others only when
    // accepted. Numbers outside 0 to 7 have none.
    const Case cases[] = {
        {0, nullptr, "Greet", "Greet"},       {1, nullptr, nullptr, "Greet"}, {2, nullptr, nullptr, "Refuse_01"},
        {3, nullptr, nullptr, "ShakeHand"},   {4, nullptr, nullptr, "Greet_01"}, {5, "Kiss", "Kiss", "Kiss"},
        {6, nullptr, nullptr, "Hug"},         {7, nullptr, nullptr, "Greet"}, {8, nullptr, nullptr, nullptr},
        {-1, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* expected[] = {c.notReady, c.refused, c.accepted};
        // The answers run from -1 to 1, so r + 1 is the index into the three expected names: -1
        // reads notReady at 0, and 1 reads accepted at 2.
        for (int r = -1; r <= 1; ++r) {
            const ActionPoses poses = PlayerActionPoses(c.no, r);
            EXPECT_STREQ(poses.first, expected[r + 1]) << "action " << c.no << " r " << r;
            // Only an accepted handshake has a second pose: ShakeHand comes first and HandsShake
            // follows it. Every other pair must leave the second name null.
            EXPECT_STREQ(poses.then, c.no == 3 && r == 1 ? "HandsShake" : nullptr) << "action " << c.no << " r " << r;
        }
    }
}

TEST(PersonInfoPanel, FilledFromTheTargetInTheLanguageAndKeptWithNobodyNear) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    auto near = AddPerson(scene.engine.scene(), "Student", Vec3(1, 0, 0));
    near.person->info = Figures(2999);
    p.targetPerson = near.person;
    p.iLanguage = 1;
    // The panel is filled once, at this call, from targetPerson and iLanguage; both must be set
    // before it.
    p.ShowPersonInfo();
    EXPECT_TRUE(p.canvasPersonInfo->activeSelf());
    EXPECT_EQ(p.textTargetPersonToilet->text, "トイレ:2");
    EXPECT_EQ(p.textTargetPersonName->text, "名前:森 葵");

    // A snapshot: the person's figures change, the open panel does not.
    near.person->info.iHP = 10;
    EXPECT_EQ(p.textTargetPersonHp->text, "HP:75");
    p.ClosePersonInfo();
    EXPECT_FALSE(p.canvasPersonInfo->activeSelf());

    p.targetPerson = nullptr;
    p.iLanguage = 0;
    // With no target the panel still opens but nothing is refilled. The heading therefore stays
    // Japanese although the language is now 0.
    p.ShowPersonInfo();
    EXPECT_TRUE(p.canvasPersonInfo->activeSelf());
    EXPECT_EQ(p.textTargetPersonHp->text, "HP:75");
    EXPECT_EQ(p.textTargetPersonInfo->text, "情報");

    // An unknown language opens the panel and keeps the labels.
    p.targetPerson = near.person;
    // The person's HP has been 10 since the change above, so a refill would show HP:10; the old 75
    // proves that the labels were left alone.
    p.iLanguage = 4;
    p.ShowPersonInfo();
    EXPECT_EQ(p.textTargetPersonHp->text, "HP:75");
}

TEST(PlayerTargets, OverlappingVolumesFallBackToTheOneStillEntered) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    Scene& s = scene.engine.scene();
    auto a = AddPerson(s, "A", Vec3(1, 0, 0));
    auto b = AddPerson(s, "B", Vec3(-1, 0, 0));
    p.OnTriggerEnter(*a.sensor);
    EXPECT_EQ(p.targetPerson.Get(), a.person);
    p.OnTriggerEnter(*b.sensor);
    EXPECT_EQ(p.targetPerson.Get(), b.person);
    // A stay contact counts as much as an enter: A becomes the target again although B was entered
    // later.
    p.OnTriggerStay(*a.sensor);
    EXPECT_EQ(p.targetPerson.Get(), a.person);  // the latest contact
    p.OnTriggerExit(*a.sensor);
    EXPECT_EQ(p.targetPerson.Get(), b.person);  // B is still near
    p.OnTriggerExit(*b.sensor);
    EXPECT_FALSE(p.targetPerson);

    // Pickups: the weapon on the volume's object or a parent.
    GameObject& pickup = s.CreateObject("Pickup");
    pickup.AddComponent<Weapon>().iWeaponNo = 1;
    // The volume itself carries no weapon. It hangs below the pickup, so the weapon has to be
    // found by going up through the parents.
    BoxCollider& first = AddVolume(s, "Volume", "WeaponSensor", Vec3(0), &pickup);
    Weapon& other = s.CreateObject("Other").AddComponent<Weapon>();
    BoxCollider& second = AddVolume(s, "Volume", "WeaponSensor", Vec3(0), &other.gameObject());
    p.OnTriggerEnter(first);
    p.OnTriggerEnter(second);
    // Leaving the current pickup goes back to the first one, whose volume has not been left yet.
    // The target becomes empty only when that one is left too.
    p.OnTriggerExit(second);
    EXPECT_EQ(p.targetWeapon.Get(), pickup.GetComponent<Weapon>());
    p.OnTriggerExit(first);
    EXPECT_FALSE(p.targetWeapon);

    // Untagged volumes are ignored.
    BoxCollider& plain = AddVolume(s, "Plain", "Untagged", Vec3(0), &a.person->gameObject());
    p.OnTriggerEnter(plain);
    EXPECT_FALSE(p.targetPerson);
}

TEST(PlayerTargets, APersonHiddenWhileTheTargetIsNoTarget) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    auto a = AddPerson(scene.engine.scene(), "A", Vec3(1, 0, 0));
    a.person->info.iHP = 42;
    p.OnTriggerEnter(*a.sensor);
    // The person is hidden without an exit call for its sensor, so the controller still has the
    // contact on record. It must check for itself that the target is active before acting on it.
    a.person->gameObject().SetActive(false);
    p.ActionPerson(0);
    EXPECT_TRUE(a.person->actions.empty());
    // After the button the hidden person is no longer the target, so the panel stays shut.
    // ShowPersonInfo called directly would open it even with nobody near, so that check belongs to
    // the button.
    p.PushButtonX();
    EXPECT_FALSE(p.targetPerson);
    EXPECT_FALSE(p.canvasPersonInfo->activeSelf());  // X opens the panel only for a person near
}

// Builds an action point with its tag, its trigger box and a recording director of its own. Pass
// comments to read what that director was told; leave it out when the test does not look at it.
ActionEventObject& AddPoint(PlayerScene& scene, const std::string& name, int id, const std::string& message,
                            std::shared_ptr<std::vector<std::string>>* comments = nullptr) {
    GameObject& object = scene.engine.scene().CreateObject(name);
    object.SetTag("ActionObject");
    object.AddComponent<BoxCollider>().isTrigger = true;
    ActionEventObject& point = object.AddComponent<ActionEventObject>();
    point.iActionId = id;
    point.message = message;
    auto director = std::make_unique<test::RecordingDirector>();
    // The shared list has to be taken before the move below, since the point owns the director
    // from then on. The shared pointer keeps the list readable for the test.
    if (comments) *comments = director->comments;
    point.UseDirectorLink(std::move(director));
    return point;
}

TEST(PlayerTargets, LeavingOneOfTwoActionPointsShowsTheOtherOnesComment) {
    PlayerScene scene;
    PlayerMoveController& p = *scene.pmc;
    // Both points have the same action id, so only the object and its message can tell which one
    // is current.
    ActionEventObject& toilet = AddPoint(scene, "Toilet", 12, "Use the toilet");
    ActionEventObject& chair = AddPoint(scene, "Chair", 12, "Sit down");
    scene.Tick();
    const Collider& toiletVolume = *toilet.gameObject().GetComponent<BoxCollider>();
    const Collider& chairVolume = *chair.gameObject().GetComponent<BoxCollider>();
    p.OnTriggerEnter(const_cast<Collider&>(toiletVolume));
    EXPECT_EQ(p.currentActionObject.Get(), &toilet);
    EXPECT_TRUE(p.imageComment->gameObject().activeSelf());
    EXPECT_EQ(p.textComment->text, "Use the toilet");
    p.OnTriggerEnter(const_cast<Collider&>(chairVolume));
    // The chair was the latest contact, so leaving it must both restore the toilet as the current
    // point and put its text back. Restoring the pointer alone would leave "Sit down" on the
    // screen.
    p.OnTriggerExit(const_cast<Collider&>(chairVolume));
    EXPECT_EQ(p.currentActionObject.Get(), &toilet);
    EXPECT_EQ(p.textComment->text, "Use the toilet");
    EXPECT_TRUE(p.textComment->gameObject().activeSelf());
    p.OnTriggerExit(const_cast<Collider&>(toiletVolume));
    EXPECT_FALSE(p.currentActionObject);
    EXPECT_FALSE(p.imageComment->gameObject().activeSelf());
    EXPECT_FALSE(p.textComment->gameObject().activeSelf());

    // A volume with no point below it sets no point and shows no comment.
    BoxCollider& bare = AddVolume(scene.engine.scene(), "Bare", "ActionObject", Vec3(0));
    p.OnTriggerEnter(bare);
    EXPECT_FALSE(p.currentActionObject);
    EXPECT_FALSE(p.imageComment->gameObject().activeSelf());
}

TEST(ActionPoints, OwnTriggerOpensTheDirectorsCommentForThePlayerOnly) {
    PlayerScene scene;
    PlayerMoveController& p = *scene.pmc;
    std::shared_ptr<std::vector<std::string>> comments;
    ActionEventObject& toilet = AddPoint(scene, "Toilet", 12, "Use the toilet", &comments);
    ActionEventObject& chair = AddPoint(scene, "Chair", 12, "Sit down");
    BoxCollider& body = AddVolume(scene.engine.scene(), "Body", "Player", Vec3(500, 0, 0));
    BoxCollider& other = AddVolume(scene.engine.scene(), "Other", "PlayerSensor", Vec3(600, 0, 0));
    scene.Tick();
    // The point has found the controller by the end of the first frame, so its trigger handlers
    // are called only after a Tick.
    EXPECT_EQ(toilet.playerMoveController.Get(), &p);

    LogCapture log;
    // The tag decides who counts as the player here: PlayerSensor is ignored and Player is
    // accepted.
    toilet.OnTriggerEnter(other);
    EXPECT_FALSE(p.currentActionObject);
    toilet.OnTriggerEnter(body);
    EXPECT_EQ(p.currentActionObject.Get(), &toilet);
    EXPECT_EQ(*comments, (std::vector<std::string>{"Use the toilet"}));
    EXPECT_TRUE(log.Contains("プレーヤーと接触"));

    // Leaving a point that is not the current one changes nothing.
    chair.OnTriggerEnter(body);
    toilet.OnTriggerExit(body);
    EXPECT_EQ(p.currentActionObject.Get(), &chair);
    EXPECT_EQ(comments->size(), 1u);
    chair.OnTriggerExit(body);
    EXPECT_FALSE(p.currentActionObject);
    EXPECT_TRUE(log.Contains("プレーヤーと離れた"));

    // Now the toilet is the current point when it is left, so its director is told to close and
    // records that as "<closed>".
    toilet.OnTriggerEnter(body);
    toilet.OnTriggerExit(body);
    EXPECT_EQ(comments->back(), "<closed>");
}

TEST(ActionPoints, ChangingPlaceSwitchesClothesAtOnceWithoutAComment) {
    PlayerScene scene;
    PlayerMoveController& p = *scene.pmc;
    std::shared_ptr<std::vector<std::string>> comments;
    ActionEventObject& bath = AddPoint(scene, "Bath", ActionEventObject::ACTION_CLOTH_CHANGE, "Bath", &comments);
    bath.iClothId = ActionEventObject::CLOTH_BATHTOWEL;
    BoxCollider& body = AddVolume(scene.engine.scene(), "Body", "Player", Vec3(500, 0, 0));
    scene.Tick();
    // Entering is enough for a clothes change; execute is not needed. The point does not become
    // current and its director is told nothing.
    bath.OnTriggerEnter(body);
    EXPECT_EQ(p.iSelectedCharacterNo, p.iCharacterBathTowelNo);
    EXPECT_TRUE(scene.Model(5).activeSelf());  // the model of character 12
    EXPECT_FALSE(p.currentActionObject);
    EXPECT_TRUE(comments->empty());
}

TEST(ActionPoints, ExecuteSeatsThePlayerOnlyOnASittingPoint) {
    PlayerScene scene;
    PlayerMoveController& p = *scene.pmc;
    ActionEventObject& chair = AddPoint(scene, "Chair", 12, "");
    chair.transform().SetPosition(Vec3(3, 0.5f, 4));
    chair.targetRotation = Vec3(0, 90, 0);
    ActionEventObject& shop = AddPoint(scene, "Shop", 0, "");
    shop.transform().SetPosition(Vec3(9, 0, 9));
    scene.Tick();
    // Action id 0 is not a sitting point, so the player stays Idle. It runs before the chair
    // because afterwards the state would already be Sit.
    shop.execute();
    EXPECT_EQ(p.playerState, PlayerState::Idle);
    chair.execute();
    EXPECT_EQ(p.playerState, PlayerState::Sit);
    // The test sets only the rotation; the target position is filled in from the point's own
    // transform, and the player is then moved there.
    EXPECT_EQ(chair.targetPosition, Vec3(3, 0.5f, 4));
    EXPECT_EQ(scene.player->transform().position(), Vec3(3, 0.5f, 4));
    EXPECT_NEAR(scene.player->transform().eulerAngles().y, 90.0f, 0.01f);
}

TEST(ActionPerson, ThePersonAnswersFirstThenThePlayerFacesItAndPoses) {
    struct Case {
        int no, r;
        const char* pose;  // the player's animation afterwards
    };
    // The pose depends on action and answer together: action 0 poses on 1 but not on -1, and 5
    // poses even when refused. For the handshake the name seen is the follow-up, HandsShake.
    // Action 9 is unknown, yet it still reaches the person and turns the player.
    const Case cases[] = {{0, -1, "Idle"}, {0, 1, "Greet"}, {5, 0, "Kiss"}, {3, 1, "HandsShake"}, {6, 0, "Idle"},
                          {9, 0, "Idle"}};
    for (const Case& c : cases) {
        PlayerScene scene;
        scene.Tick();
        PlayerMoveController& p = *scene.pmc;
        auto near = AddPerson(scene.engine.scene(), "Student", Vec3(-2, 0, 0));
        near.person->answer = c.r;
        p.targetPerson = near.person;
        // The model starts 30 degrees off its parent. Turning the player alone would leave it
        // looking past the person, so its local turn must return to 0.
        scene.modelRoot->transform().SetLocalEulerAngles(Vec3(0, 30, 0));
        LogCapture log;
        p.ActionPerson(c.no);
        EXPECT_EQ(near.person->actions, std::vector<int>{c.no});
        EXPECT_TRUE(log.Contains("対人アクション: 結果:" + std::to_string(c.r))) << c.no;
        EXPECT_EQ(scene.ShownAnimator().currentState(), c.pose) << c.no << " r " << c.r;
        EXPECT_EQ(p.playerState, PlayerState::Idle);
        // A yaw of 0 looks along +z and 90 along +x, so a person at x = -2 needs -90, read back as
        // 270.
        EXPECT_NEAR(scene.player->transform().eulerAngles().y, 270.0f, 0.01f) << "faces the person at -x";
        EXPECT_NEAR(scene.modelRoot->transform().localEulerAngles().y, 0.0f, 0.01f);
    }
    PlayerScene scene;
    scene.Tick();
    LogCapture log;
    scene.pmc->ActionPerson(0);  // nobody near: nothing
    EXPECT_FALSE(log.Contains("対人アクション"));
}

// The Vehicle and its trigger box sit on the same object, so a contact with the box leads straight
// to the vehicle.
Vehicle& AddVehicle(Scene& s, const std::string& name, bool ableRide) {
    GameObject& object = s.CreateObject(name);
    object.SetTag("Vehicle");
    Vehicle& v = object.AddComponent<Vehicle>();
    v.isAbleRide = ableRide;
    object.AddComponent<BoxCollider>().isTrigger = true;
    return v;
}

TEST(PlayerSensorContact, TargetFollowsTheLatestVehicleContact) {
    PlayerScene scene;
    Scene& s = scene.engine.scene();
    PlayerSensor& sensor = s.CreateObject("PlayerSensor", scene.player).AddComponent<PlayerSensor>();
    Vehicle& bus = AddVehicle(s, "Bus", true);
    Vehicle& car = AddVehicle(s, "Car", false);
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    EXPECT_EQ(sensor.playerMoveController.Get(), &p);
    auto volume = [](Vehicle& v) -> Collider& { return *v.gameObject().GetComponent<BoxCollider>(); };

    LogCapture log;
    sensor.OnTriggerEnter(volume(bus));
    EXPECT_EQ(p.targetVehicle.Get(), &bus);
    EXPECT_TRUE(log.Contains("プレーヤーセンサーが車と接触 開始"));
    EXPECT_EQ(log.Count("車に乗れる"), 1u);
    // A vehicle that cannot be ridden still becomes the target; isAbleRide only decides whether
    // the line about riding is logged, so its count stays at 1.
    sensor.OnTriggerEnter(volume(car));
    EXPECT_EQ(p.targetVehicle.Get(), &car);
    EXPECT_EQ(log.Count("車に乗れる"), 1u);
    sensor.OnTriggerStay(volume(bus));
    EXPECT_EQ(p.targetVehicle.Get(), &bus);
    EXPECT_TRUE(log.Contains("プレーヤーセンサーが車と接触 中"));
    // The bus is the target at this moment, so the car's exit is logged but must not clear it.
    // Only the exit of the bus does.
    sensor.OnTriggerExit(volume(car));
    EXPECT_EQ(p.targetVehicle.Get(), &bus);  // leaving the other one keeps this one
    EXPECT_TRUE(log.Contains("プレーヤーセンサーが車と接触 終了"));
    sensor.OnTriggerExit(volume(bus));
    EXPECT_FALSE(p.targetVehicle);

    BoxCollider& person = AddVolume(s, "Person", "PersonSensor", Vec3(0));
    sensor.OnTriggerEnter(person);
    EXPECT_FALSE(p.targetVehicle);
}

}  // namespace
}  // namespace st::game
