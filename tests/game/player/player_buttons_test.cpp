// The player's buttons on a player in a small scene: the kick gate, taking and putting away
// weapons, getting on and off each kind of vehicle, the action point and person steps of X,
// damage, death, revival, money and the player's own places.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log.h"
#include "game/persons/vehicle.h"
#include "game/player/action_event_object.h"
#include "game/player/riding.h"
#include "tests/game/player/player_fixture.h"
#include "tests/game/player/stand_in_person.h"

namespace st::game {
namespace {

using test::PlayerScene;
using S = PlayerState;

// Compares each axis to within 0.0001 because positions pass through float arithmetic; the label
// tells which of several checks in a test failed.
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The gate is measured from the last kick that happened. The first press works at once because
// lastAttackTime starts near 999, far beyond two seconds. After that, 90 frames are 90/60 = 1.5 s
// and the press is refused, while 126 frames are 2.1 s and it kicks.
TEST(PlayerKick, SecondPressOpensOnlyAfterTwoSeconds) {
    struct Case {
        int framesApart;
        bool secondKicks;
    };
    for (const Case c : {Case{90, false}, Case{126, true}}) {  // 1.5 s and 2.1 s at 60 frames a second
        PlayerScene scene;
        scene.Tick();
        scene.pmc->PushButtonA();
        EXPECT_EQ(scene.pmc->playerState, S::Kick);
        EXPECT_EQ(scene.ShownAnimator().currentState(), "Kick");
        scene.Tick(c.framesApart);
        EXPECT_EQ(scene.pmc->playerState, S::Idle);  // the kick held for its second only
        scene.pmc->PushButtonA();
        EXPECT_EQ(scene.pmc->playerState == S::Kick, c.secondKicks) << c.framesApart;
        // A kick sets lastAttackTime back to exactly zero and a refused press leaves it running,
        // so this shows that a refusal does not restart the wait.
        EXPECT_EQ(scene.pmc->lastAttackTime == 0.0f, c.secondKicks) << c.framesApart;
    }
}

TEST(PlayerKick, NothingWithAWeaponHeldOrWhenDead) {
    PlayerScene scene;
    scene.Tick();
    scene.pmc->doesWeaponHave = true;
    scene.pmc->PushButtonA();
    EXPECT_EQ(scene.pmc->playerState, S::Idle);
    // The timer began at 999 and one frame of 1/60 s has been added. An exact match proves that
    // the press with a weapon held did not reset it.
    EXPECT_EQ(scene.pmc->lastAttackTime, 999.0f + 1.0f / 60.0f);

    scene.pmc->doesWeaponHave = false;
    // The weapon flag is cleared first, so being dead is the only thing left to stop the kick.
    scene.pmc->Die();
    scene.pmc->PushButtonA();
    EXPECT_EQ(scene.pmc->playerState, S::Die);
}

// Places a weapon lying in the scene, apart from the models under the holder. Its iWeaponNo picks
// the model to show, so a number outside 0 to 2 matches none of the fixture's three.
Weapon& AddPickup(PlayerScene& scene, int number) {
    Weapon& pickup = scene.engine.scene().CreateObject("Pickup").AddComponent<Weapon>();
    pickup.iWeaponNo = number;
    return pickup;
}

TEST(PlayerWeapon, TakingPickupTwoShowsOnlyItsModelInTheHandAndItsRun) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    p.targetWeapon = &AddPickup(scene, 2);
    LogCapture log;
    p.PushButtonB();
    EXPECT_TRUE(p.doesWeaponHave);
    EXPECT_EQ(p.iWeaponNo, 2);
    EXPECT_EQ(p.iSelectedWeapon, 2);
    EXPECT_EQ(p.currentWeapon.Get(), p.weaponList[2].Get());
    // The models' own active flags are checked, not activeInHierarchy, so this tells which model
    // is selected whether or not the holder is showing.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.weaponList[i]->gameObject().activeSelf(), i == 2) << i;
    EXPECT_TRUE(scene.holder->activeSelf());
    EXPECT_EQ(scene.holder->parent(), &p.rightHand->gameObject());
    ExpectNear(scene.holder->transform().localPosition(), Vec3(0), "holder in the hand");
    EXPECT_NEAR(scene.holder->transform().localEulerAngles().y, 180.0f, 0.01f);
    EXPECT_TRUE(log.Contains("WeaponNo:2の武器を取得"));
    EXPECT_TRUE(p.targetWeapon);  // the pickup stays

    // The launcher is weaponList[2], so the same stick push that gives an unarmed player Run must
    // give RPG_Run here.
    scene.Stick(0.9f, 0.9f);
    scene.Tick();
    EXPECT_EQ(scene.ShownAnimator().currentState(), "RPG_Run");

    // targetWeapon is still set, yet B now puts the weapon away: holding a weapon takes precedence
    // over picking one up.
    p.PushButtonB();
    EXPECT_FALSE(p.doesWeaponHave);
    EXPECT_FALSE(scene.holder->activeSelf());
    EXPECT_EQ(scene.holder->parent(), scene.root);
    EXPECT_EQ(p.currentWeapon.Get(), p.weaponList[2].Get());  // kept, but not in the hand
    // The stick is eased to 0.4 for one frame before the full push, so the run is taken up afresh
    // with the weapon gone and the plain clip is expected.
    scene.Stick(0.4f, 0);
    scene.Tick();
    scene.Stick(0.9f, 0.9f);
    scene.Tick();
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Run");
}

// The two numbers sit just outside the valid range of 0 to 2, one past the end and one before the
// start. Either must log a single error and leave the weapon state as it was, since a half-taken
// weapon would block the kick.
TEST(PlayerWeapon, PickupNamingNoModelLeavesThePlayerUnarmed) {
    for (int number : {3, -1}) {
        PlayerScene scene;
        scene.Tick();
        PlayerMoveController& p = *scene.pmc;
        p.targetWeapon = &AddPickup(scene, number);
        LogCapture log;
        p.PushButtonB();
        EXPECT_FALSE(p.doesWeaponHave) << number;
        EXPECT_FALSE(p.currentWeapon) << number;
        EXPECT_FALSE(scene.holder->activeSelf()) << number;
        EXPECT_EQ(log.Errors().size(), 1u) << number;
        p.PushButtonA();
        EXPECT_EQ(p.playerState, S::Kick) << "an unarmed player still kicks";
    }
}

TEST(PlayerWeapon, BWithNothingNearDoesNothingAndAModelFollowsAChangeOfClothes) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    p.PushButtonB();
    EXPECT_FALSE(p.doesWeaponHave);
    p.targetWeapon = &AddPickup(scene, 0);
    p.PushButtonB();
    // The clothes change hides the old model along with its hands. The holder must move under the
    // new model's right hand; left where it was, it would keep its own active flag but fail the
    // activeInHierarchy check below.
    p.SwitchCharacterCloth(PlayerMoveController::CLOTH_POOL);
    EXPECT_EQ(scene.holder->parent(), &p.rightHand->gameObject());
    EXPECT_TRUE(scene.holder->activeInHierarchy());
}

TEST(Riding, EachKindHasItsRole) {
    using R = RideSpeed;
    using C = RideCamera;
    struct Case {
        VehicleType kind;
        bool rideable, passenger;
        R speed;
        C camera;
    };
    const Case cases[] = {
        {VehicleType::Bus, true, true, R::Walk, C::Main},   {VehicleType::Tram, true, true, R::Walk, C::Main},
        {VehicleType::Bike, true, false, R::Bike, C::Bike}, {VehicleType::Car, true, false, R::Car, C::Car},
        {VehicleType::Helicopter, false, false, R::Walk, C::Main},
    };
    for (const Case& c : cases) {
        const auto rule = RideFor(c.kind);
        // Asserting here protects the reads through rule below. The helicopter is the one kind
        // without a rule, and the loop skips its remaining columns.
        ASSERT_EQ(rule.has_value(), c.rideable) << int(c.kind);
        if (!rule) continue;
        EXPECT_EQ(rule->passenger, c.passenger) << int(c.kind);
        EXPECT_EQ(rule->speed, c.speed) << int(c.kind);
        EXPECT_EQ(rule->camera, c.camera) << int(c.kind);
    }
}

// Builds a vehicle turned by 90 degrees with a seat offset that differs on every axis. That makes
// it visible whether the offset is added as it stands or turned with the vehicle: at (10, 0, 20)
// the unturned seat is (10.5, 1, 18).
Vehicle& AddVehicle(PlayerScene& scene, VehicleType type, Vec3 position) {
    GameObject& object = scene.engine.scene().CreateObject("Vehicle", scene.vehicles);
    object.SetTag("Vehicle");
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(Vec3(0, 90, 0));
    Vehicle& v = object.AddComponent<Vehicle>();
    v.vehicleType = type;
    v.seatList.Add(Vec3(0.5f, 1.0f, -2.0f));
    return v;
}

// A passenger kind takes the player under the vehicle, while a driven kind goes under the player's
// mount, so that whichever of the two moves carries the other. Each case gets a new scene, so no
// parent, speed or camera carries over from the previous kind.
TEST(Riding, XGetsOnByKindAndOffBesideTheSeat) {
    struct Case {
        VehicleType kind;
        bool playerUnderVehicle;
        float speed;
        int camera;  // 0 main, 1 bike, 2 car
    };
    for (const Case c : {Case{VehicleType::Bus, true, 5, 0}, Case{VehicleType::Car, false, 20, 2},
                         Case{VehicleType::Bike, false, 10, 1}}) {
        SCOPED_TRACE(int(c.kind));
        PlayerScene scene;
        scene.Tick();
        PlayerMoveController& p = *scene.pmc;
        Vehicle& v = AddVehicle(scene, c.kind, Vec3(10, 0, 20));
        p.targetVehicle = &v;
        p.PushButtonX();
        EXPECT_TRUE(p.isVehicleRide);
        const Vec3 seat(10.5f, 1.0f, 18.0f);  // added along the world axes, not turned
        ExpectNear(scene.player->transform().position(), seat, "on the first seat");
        EXPECT_NEAR(scene.player->transform().eulerAngles().y, 90.0f, 0.01f);
        // Exactly one of the two parent links may be made. If both were, the player and the
        // vehicle would be each other's ancestors.
        EXPECT_EQ(scene.player->parent() == &v.gameObject(), c.playerUnderVehicle);
        EXPECT_EQ(v.gameObject().parent() == p.character.Get(), !c.playerUnderVehicle);
        EXPECT_EQ(p.playerState, S::Sit);
        EXPECT_EQ(scene.ShownAnimator().currentState(), "Sit");
        EXPECT_EQ(p.speedMovements, c.speed);
        // The three checks together require a single active camera, not merely that the right one
        // was switched on.
        EXPECT_EQ(p.mainCamera->activeSelf(), c.camera == 0);
        EXPECT_EQ(p.mainCameraBike->activeSelf(), c.camera == 1);
        EXPECT_EQ(p.mainCameraCar->activeSelf(), c.camera == 2);

        // The second press must undo all of the first. The player steps 1.5 along world x, from
        // (10.5, 1, 18) to (12, 1, 18), and both parents, the speed, the state and the main camera
        // return to their values before the ride.
        p.PushButtonX();
        EXPECT_FALSE(p.isVehicleRide);
        ExpectNear(scene.player->transform().position(), seat + Vec3(1.5f, 0, 0), "beside the seat");
        EXPECT_EQ(scene.player->parent(), p.playerGroup.Get());
        EXPECT_EQ(v.gameObject().parent(), scene.vehicles);
        EXPECT_EQ(p.playerState, S::Idle);
        EXPECT_EQ(p.speedMovements, 5.0f);
        EXPECT_TRUE(p.mainCamera->activeSelf());
        EXPECT_FALSE(p.mainCameraBike->activeSelf() || p.mainCameraCar->activeSelf());
        // Getting off does not clear the target, so the vehicle is still there for another press
        // of X.
        EXPECT_EQ(p.targetVehicle.Get(), &v);
    }
}

// Getting off must not depend on targetVehicle, which the sensor may clear during a ride. The ride
// has to remember its own vehicle, or the player would stay parented to the bus.
TEST(Riding, ARiderWhoseSensorLostTheVehicleStillGetsOff) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    Vehicle& bus = AddVehicle(scene, VehicleType::Bus, Vec3(0, 0, 0));
    p.targetVehicle = &bus;
    p.PushButtonX();
    p.targetVehicle = nullptr;  // the sensor's contact ended
    LogCapture log;
    p.PushButtonX();
    EXPECT_FALSE(p.isVehicleRide);
    EXPECT_EQ(scene.player->parent(), p.playerGroup.Get());
    EXPECT_EQ(p.playerState, S::Idle);
    EXPECT_TRUE(log.Errors().empty());
}

// A helicopter has no ride rule and is passed over quietly, so X goes on to the person step. A
// rideable vehicle without seats is a failure instead: the press is abandoned and one error is
// logged.
TEST(Riding, NoSeatOrAHelicopterChangesNothingButTheOtherStepsRun) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    Vehicle& heli = AddVehicle(scene, VehicleType::Helicopter, Vec3(3, 0, 3));
    p.targetVehicle = &heli;
    auto near = test::AddPerson(scene.engine.scene(), "Student", Vec3(1, 0, 1));
    p.targetPerson = near.person;
    p.PushButtonX();
    EXPECT_FALSE(p.isVehicleRide);
    EXPECT_TRUE(p.canvasPersonInfo->activeSelf());  // the person step still ran

    Vehicle& seatless = AddVehicle(scene, VehicleType::Car, Vec3(3, 0, 3));
    seatless.seatList.Clear();
    p.targetVehicle = &seatless;
    LogCapture log;
    // Guard returns false when the call inside it fails. The checks that follow require the
    // failure to come before anything is changed, with the car still under its first parent and no
    // ride begun.
    EXPECT_FALSE(scene.engine.Guard(p, "PushButtonX", [&] { p.PushButtonX(); }));
    EXPECT_FALSE(p.isVehicleRide);
    EXPECT_EQ(seatless.gameObject().parent(), scene.vehicles);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The point is given a RecordingDirector of its own, separate from the player's, so what it tells
// its director does not show up in the scene's gameOvers or director.
ActionEventObject& AddPoint(PlayerScene& scene, int id, Vec3 position, float yaw) {
    GameObject& object = scene.engine.scene().CreateObject("Point");
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(Vec3(0, yaw, 0));
    ActionEventObject& point = object.AddComponent<ActionEventObject>();
    point.iActionId = id;
    point.UseDirectorLink(std::make_unique<test::RecordingDirector>());
    return point;
}

// One press runs the action point step and the person step, and neither shuts out the other. The
// player takes the point's position and yaw, and the panel opens for the person standing nearby.
TEST(PlayerX, ToiletPointAndPersonInfoInOnePress) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    p.currentActionObject = &AddPoint(scene, ActionEventObject::ACTION_TOILET_PISS, Vec3(4, 0, 5), 270);
    auto near = test::AddPerson(scene.engine.scene(), "Student", Vec3(5, 0, 5));
    near.person->info.personNameEN = "Aoi";
    p.targetPerson = near.person;
    p.PushButtonX();
    EXPECT_EQ(p.playerState, S::Sit);
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Sit");
    ExpectNear(scene.player->transform().position(), Vec3(4, 0, 5), "on the point");
    EXPECT_NEAR(scene.player->transform().eulerAngles().y, 270.0f, 0.01f);
    // Using a toilet empties this counter; it stays at 20000 when a point is not used, as the next
    // test shows.
    EXPECT_EQ(p.iToilet, 0);
    EXPECT_TRUE(p.canvasPersonInfo->activeSelf());
    EXPECT_EQ(p.textTargetPersonName->text, "Name:Aoi");
}

TEST(PlayerX, StandingToiletStandsOtherPointsDoNothing) {
    struct Case {
        int id;
        bool used;
        S state;
    };
    for (const Case c : {Case{13, true, S::Idle}, Case{7, false, S::Walk}, Case{0, false, S::Walk}}) {
        PlayerScene scene;
        scene.Tick();
        PlayerMoveController& p = *scene.pmc;
        // Starting from Walk separates the outcomes: a used point ends in Idle, and an ignored one
        // leaves Walk in place. From the usual Idle the two would look alike.
        p.playerState = S::Walk;
        p.currentActionObject = &AddPoint(scene, c.id, Vec3(2, 0, 2), 90);
        p.PushButtonX();
        EXPECT_EQ(p.playerState, c.state) << c.id;
        EXPECT_EQ(p.iToilet, c.used ? 0 : 20000) << c.id;
        EXPECT_FALSE(p.canvasPersonInfo->activeSelf()) << c.id;
    }
}

// The first hit takes 100 to 70. The second would give 70 - 80 = -10 and is held at 0, which
// brings death and a single game over. The player is then revived to try a hit that must be
// refused.
TEST(PlayerDamage, HitsLowerHitPointsUntilDeathAndGameOver) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    LogCapture log;
    p.Damage(30);
    EXPECT_EQ(p.iHp, 70);
    EXPECT_EQ(p.playerState, S::Damage);
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Damage");
    EXPECT_TRUE(log.Contains("Player Damage: Before HP:100"));
    EXPECT_TRUE(log.Contains("Player Damage: After  HP:70"));
    EXPECT_EQ(*scene.gameOvers, 0);

    p.Damage(80);
    EXPECT_EQ(p.iHp, 0);
    EXPECT_EQ(p.playerState, S::Die);
    // Death by damage shows Down, whereas a direct call to Die shows the Die clip, as the next
    // test checks.
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Down");
    EXPECT_EQ(*scene.gameOvers, 1);
    scene.Tick(3);
    EXPECT_EQ(*scene.gameOvers, 1);  // the frame update does not ask again

    // A dead player takes no more hits; a negative hit heals nobody.
    p.Damage(25);
    EXPECT_EQ(*scene.gameOvers, 1);
    p.Relieve();
    EXPECT_EQ(p.iHp, 100);
    EXPECT_EQ(p.playerState, S::Idle);
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Idle");
    // The log has been capturing since the start of the test, so the count is taken here to show
    // that the negative hit adds exactly one error.
    const std::size_t errors = log.Errors().size();
    p.Damage(-50);
    EXPECT_EQ(p.iHp, 100);
    EXPECT_EQ(p.playerState, S::Idle);
    EXPECT_EQ(log.Errors().size(), errors + 1);
}

TEST(PlayerDamage, DieHasNoGameOverAndExtremeFiguresStayInRange) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    p.Die();
    EXPECT_EQ(p.iHp, 0);
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Die");
    scene.Tick();
    EXPECT_EQ(*scene.gameOvers, 0);

    p.Relieve();
    // Subtracting INT_MAX from this value would overflow an int, so the result must be limited
    // without computing the plain difference first. Relieve comes before it because a dead player
    // ignores hits.
    p.iHp = INT_MIN + 5;
    p.Damage(INT_MAX);
    EXPECT_EQ(p.iHp, 0);
    // Adding 1000 here would pass INT_MAX by 990, so the money stops at the limit instead of
    // wrapping to a negative sum. The 5000 below shows that ordinary sums are added in full.
    p.iMoney = INT_MAX - 10;
    p.GetMoney(1000);
    EXPECT_EQ(p.iMoney, INT_MAX);
    p.iMoney = 5000;
    p.GetMoney(1000);
    EXPECT_EQ(p.iMoney, 6000);
}

TEST(PlayerPlaces, GoPlaceJumpsOnlyToAPlaceOfTheList) {
    PlayerScene scene;
    scene.Tick();
    PlayerMoveController& p = *scene.pmc;
    p.places = List<Vec3>{Vec3(1, 2, 3), Vec3(-4, 0, 8)};
    // A yaw other than zero shows that GoPlace changes the position and keeps the heading.
    scene.player->transform().SetEulerAngles(Vec3(0, 45, 0));
    p.GoPlace(1);
    ExpectNear(scene.player->transform().position(), Vec3(-4, 0, 8), "place 1");
    EXPECT_NEAR(scene.player->transform().eulerAngles().y, 45.0f, 0.01f);
    // The list has places 0 and 1, so 2 is the first index past the end and -1 the one before the
    // start. Both must leave the player standing at place 1.
    for (int outside : {2, -1}) {
        p.GoPlace(outside);
        ExpectNear(scene.player->transform().position(), Vec3(-4, 0, 8), "unchanged");
    }
    // Unlike GoPlace, this takes both position and yaw from its arguments.
    p.Sit_Chair(3, Vec3(7, 0, 7), Vec3(0, 180, 0));
    ExpectNear(scene.player->transform().position(), Vec3(7, 0, 7), "on the chair");
    EXPECT_NEAR(scene.player->transform().eulerAngles().y, 180.0f, 0.01f);
}

TEST(PlayerY, LogsAndToastsInJapanese) {
    PlayerScene scene;
    scene.Tick();
    scene.pmc->iLanguage = 0;
    LogCapture log;
    scene.pmc->PushButtonY();
    EXPECT_TRUE(log.Contains("Yボタンが未だに対応していない"));
    // The path must match the object names letter for letter, including this spelling. The assert
    // below stops the test before a missing toast is dereferenced.
    GameObject* toast = scene.engine.scene().FindPath("ToastCanbas/Image/Text");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetComponent<Text>()->text, "アイテムを持っていない");
}

}  // namespace
}  // namespace st::game
