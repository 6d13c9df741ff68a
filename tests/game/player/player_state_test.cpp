// The movement-state machine: the choice itself as a table, and the frame update carrying it
// out on a player in a small scene (animations, the attack hold, damage, death, riding).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "game/persons/vehicle.h"
#include "game/player/player_state_choice.h"
#include "tests/game/player/player_fixture.h"

namespace st::game {
namespace {

using test::PlayerScene;
using S = PlayerState;
using A = StateAction;

// Checks the movement-state choice at two levels. The table tests call ChooseState directly, with
// no scene: a row gives the current state, the stick, whether the player rides and the seconds
// since the last attack, then the action and log tag expected back. The PlayerStates tests run a
// PlayerScene instead: one Tick to settle, then player fields, stick or keys are set by hand, more
// frames run, and the state, shown animation, log or position is read back. Fields are written
// after that first Tick, so what follows is the work of the frames under test.
struct ChoiceCase {
    S state;
    float x, y;
    bool riding;
    float lastAttackTime;
    A action;
    const char* tag;
};

// The rows fix an order of precedence: riding beats the attack hold, the hold beats the stick, and
// the stick beats the return to Idle. For example, a Kick 0.1 s old with the stick pushed gives
// Sit when riding, while at 0.5 s and not riding it gives Keep.
TEST(StateChoice, FirstMatchingRowDecides) {
    // The m in the row notes is x*x + y*y, with no square root: 0.6, 0.6 gives 0.36 + 0.36 = 0.72,
    // which is Run. The pair 0.5, 0.5 is exact in binary, so it lands on 0.5 itself and tests the
    // limit without rounding. Moves out of Idle or Sit expect "#122", moves out of an expired Kick
    // or Punch "#121", and changes between Walk and Run no tag.
    const ChoiceCase cases[] = {
        {S::Idle, 0, 0, false, 999, A::Keep, nullptr},       // at rest, idle: "Idle" not restarted
        {S::Walk, 0, 0, false, 999, A::Idle, nullptr},
        {S::Damage, 0, 0, false, 999, A::Idle, nullptr},
        {S::Shoot, 0, 0, false, 999, A::Idle, nullptr},
        {S::Idle, 0.6f, 0.6f, false, 999, A::Run, "#122"},   // m = 0.72
        {S::Idle, 0.5f, 0.5f, false, 999, A::Walk, "#122"},  // m = 0.5 is not above 0.5
        {S::Idle, 0, -1e-6f, false, 999, A::Walk, "#122"},   // only exact zeros are at rest
        {S::Walk, 0.3f, 0.95f, false, 999, A::Run, nullptr},
        {S::Walk, 0.4f, 0.0f, false, 999, A::Keep, nullptr},
        {S::Run, 0.9f, 0.5f, false, 999, A::Keep, nullptr},
        {S::Run, 0.5f, 0.5f, false, 999, A::Walk, nullptr},
        {S::Kick, 0.6f, 0.6f, false, 0.5f, A::Keep, nullptr},  // held for a second
        {S::Kick, 0, 0, false, 0.5f, A::Keep, nullptr},
        {S::Kick, 0.6f, 0.6f, false, 1.0f, A::Run, "#121"},   // hold over at exactly 1 s
        {S::Punch, 0.1f, 0.1f, false, 1.5f, A::Walk, "#121"},
        {S::Attack, 0, 0, false, 2.0f, A::Idle, nullptr},
        {S::Sit, 0, 0, false, 999, A::Idle, nullptr},
        {S::Sit, 0.6f, 0.6f, false, 999, A::Run, "#122"},
        {S::Idle, 0, 0, true, 999, A::Sit, nullptr},          // riding: always Sit
        {S::Run, 0.6f, 0.6f, true, 999, A::Sit, nullptr},
        {S::Sit, 0.6f, 0.6f, true, 999, A::Keep, nullptr},
        {S::Kick, 0.6f, 0.6f, true, 0.1f, A::Sit, nullptr},   // riding wins over the hold
    };
    for (const ChoiceCase& c : cases) {
        // lastAttackTime is elapsed time, not a time stamp. The rows with 0.5 and 1.0 lie on
        // either side of the end of the hold, so a change from "at least" to "more than" a second
        // breaks the exact row.
        StateInputs in{c.state, c.x, c.y, c.riding, c.lastAttackTime, 1.0f};
        const StateChoice out = ChooseState(in);
        EXPECT_EQ(out.action, c.action) << "state " << int(c.state) << " stick " << c.x << "," << c.y;
        // EXPECT_STREQ accepts two null pointers as equal and a null against a text as different,
        // so a nullptr row demands that no tag comes back.
        EXPECT_STREQ(out.logTag, c.tag) << "state " << int(c.state) << " stick " << c.x << "," << c.y;
    }
}

// The chosen state is fed back into the next call, as the frame update would do. The five calls
// give Keep, Run, Keep, Walk, Keep; the repeated values prove that a change is reported once and
// not again while the stick stays put.
TEST(StateChoice, WalkRunWalkTakesOneCallEach) {
    // Walking at m 0.4, pushed to 0.9 (two frames), pulled back to 0.5 (two frames).
    S state = S::Walk;
    int runs = 0, walks = 0;
    for (float m : {0.4f, 0.9f, 0.9f, 0.5f, 0.5f}) {
        // With y at 0 the choice squares x alone, so the square root makes the listed value the m
        // that is compared. For 0.5 the float root squares to no more than 0.5, which keeps it on
        // the Walk side.
        const StateChoice out = ChooseState({state, std::sqrt(m), 0, false, 999, 1});
        // Without carrying the state over, the second 0.9 would count as another Run and the
        // second 0.5 would not be a Keep.
        if (out.action == A::Run) ++runs, state = S::Run;
        if (out.action == A::Walk) ++walks, state = S::Walk;
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(state, S::Walk);
}

// Goes from Idle to Run, Walk and back to Idle, checking that the animation changes together with
// the state.
TEST(PlayerStates, StickChoosesRunOrWalkAndKeepsTheAnimationGoing) {
    PlayerScene scene;
    scene.Tick();
    EXPECT_EQ(scene.pmc->playerState, S::Idle);
    scene.Stick(0.6f, 0.6f);
    scene.Tick();
    EXPECT_EQ(scene.pmc->playerState, S::Run);
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Run");
    const float early = scene.ShownAnimator().normalizedTime();
    scene.Tick(5);
    EXPECT_GT(scene.ShownAnimator().normalizedTime(), early);  // not restarted every frame

    // The same limit as in the table, now through the scene: m is exactly 0.5, so Run drops to
    // Walk. The stored stick value stays the raw 0.5, not the squared sum.
    scene.Stick(0.5f, 0.5f);
    scene.Tick();
    EXPECT_EQ(scene.pmc->playerState, S::Walk);
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Walk");
    EXPECT_FLOAT_EQ(scene.pmc->controllerMoveX, 0.5f);

    scene.Stick(0, 0, false);
    scene.Tick();
    EXPECT_EQ(scene.pmc->playerState, S::Idle);
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Idle");
}

// The stick is pushed throughout, so it is the hold that keeps Run away during the first 50
// frames.
TEST(PlayerStates, KickHoldsForASecondThenOneLogLineAndRun) {
    PlayerScene scene;
    scene.Tick();
    scene.pmc->playerState = S::Kick;
    // State and elapsed time are both set by hand, since no real kick is performed here. A stale
    // large time would end the hold in the first frame.
    scene.pmc->lastAttackTime = 0;
    scene.Stick(0.6f, 0.6f);
    LogCapture log;
    scene.Tick(50);  // 0.83 s
    EXPECT_EQ(scene.pmc->playerState, S::Kick);
    // 70 frames at 60 a second make about 1.17 s, past the hold. Several frames remain after the
    // change, so a count of one also shows that the line is not repeated while running.
    scene.Tick(20);
    EXPECT_EQ(scene.pmc->playerState, S::Run);
    EXPECT_EQ(log.Count("#121 カーソル移動量 :"), 1u);
    EXPECT_TRUE(log.Contains("#121 カーソル移動量 :0.72"));
}

// Neither state has a hold: with the stick at rest one frame is enough to leave it. A fresh scene
// for each state keeps the first from affecting the second.
TEST(PlayerStates, DamageAndShootReturnToIdleOnTheNextFrame) {
    for (S state : {S::Damage, S::Shoot}) {
        PlayerScene scene;
        scene.Tick();
        scene.pmc->playerState = state;
        scene.Tick();
        EXPECT_EQ(scene.pmc->playerState, S::Idle) << int(state);
        EXPECT_EQ(scene.ShownAnimator().currentState(), "Idle") << int(state);
    }
}

// Death is noticed by the frame update itself, without any damage call.
TEST(PlayerStates, HitPointsSetToZeroFromOutsideEndInOneGameOver) {
    PlayerScene scene;
    scene.Tick();
    scene.pmc->iHp = 0;
    // The stick is pushed on purpose: if death were not handled before movement, this frame would
    // choose Run and store 0.6 as controllerMoveX.
    scene.Stick(0.6f, 0.6f);
    scene.Tick();
    EXPECT_EQ(scene.pmc->playerState, S::Die);
    EXPECT_EQ(*scene.gameOvers, 1);
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Idle");  // no animation on this path

    scene.pmc->iMoney = 70;
    scene.Tick(3);
    EXPECT_EQ(*scene.gameOvers, 1);
    EXPECT_EQ(scene.pmc->playerState, S::Die);
    EXPECT_EQ(scene.pmc->textMoney->text, "Money:70Yen");  // labels still follow
    EXPECT_FLOAT_EQ(scene.pmc->controllerMoveX, 0.0f);      // the stick is no longer read
}

// Iterates past death with iHp still 0. If DoShoot moved the state out of Die, a following frame
// could find the player dead anew and raise a second game over, which is why three more frames run
// after the shot.
TEST(PlayerStates, ShootingOnTheGroundKeepsTheDeadPlayerDownWithOneGameOver) {
    PlayerScene scene;
    scene.Tick();
    Weapon& weapon = scene.engine.scene().CreateObject("Weapon").AddComponent<Weapon>();
    weapon.weaponType = WeaponType::Pistol;
    scene.pmc->doesWeaponHave = true;
    scene.pmc->currentWeapon = &weapon;
    scene.pmc->iHp = 0;
    scene.Tick();
    ASSERT_EQ(*scene.gameOvers, 1);
    scene.pmc->DoShoot();  // the shoot button is still on screen
    EXPECT_EQ(scene.pmc->playerState, S::Die);
    scene.Tick(3);
    EXPECT_EQ(*scene.gameOvers, 1);
    EXPECT_EQ(scene.pmc->playerState, S::Die);
}

// The scene owns the new object, so the returned reference is good while that object exists. The
// object is named "Bus" whatever the type; the tests tell vehicles apart by pointer and
// vehicleType.
Vehicle& AddVehicle(PlayerScene& scene, VehicleType type) {
    Vehicle& v = scene.engine.scene().CreateObject("Bus").AddComponent<Vehicle>();
    v.vehicleType = type;
    return v;
}

// Separates two effects of riding: on a bus the stick is not even read, while on a tram it is read
// but the state is forced to Sit.
TEST(PlayerStates, BusPassengerIgnoresTheStickOtherRidesForceSit) {
    PlayerScene scene;
    scene.Tick();
    scene.pmc->targetVehicle = &AddVehicle(scene, VehicleType::Bus);
    scene.pmc->isVehicleRide = true;
    scene.pmc->playerState = S::Sit;
    scene.Stick(0.9f, 0.9f);
    scene.Tick(3);
    EXPECT_EQ(scene.pmc->playerState, S::Sit);
    EXPECT_FLOAT_EQ(scene.pmc->controllerMoveX, 0.0f);  // nothing read on a bus

    scene.pmc->targetVehicle = &AddVehicle(scene, VehicleType::Tram);
    // Starting from Run makes the result telling, because Sit must now come from this frame. The
    // stick is still at 0.9 from before and shows up in controllerMoveX.
    scene.pmc->playerState = S::Run;
    scene.Tick();
    EXPECT_EQ(scene.pmc->playerState, S::Sit);
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Sit");
    EXPECT_FLOAT_EQ(scene.pmc->controllerMoveX, 0.9f);

    // A rider whose vehicle reference is gone is not on a bus: the state is still forced.
    scene.pmc->targetVehicle = nullptr;
    // Idle is set again for the same reason, and the log is captured to show that a null vehicle
    // is handled without an error.
    scene.pmc->playerState = S::Idle;
    LogCapture log;
    scene.Tick();
    EXPECT_EQ(scene.pmc->playerState, S::Sit);
    EXPECT_TRUE(log.Errors().empty());
}

// 60 frames are one second, so a full push along x covers 5 x 1 = 5 units. A yaw of 90 degrees
// turns the model from +z to +x, the direction of travel.
TEST(PlayerStates, NewJoystickSchemeMovesAlongTheStickAndTurnsTheModel) {
    test::PlayerSceneOptions options;
    options.inputType = InputType::NewJoystick;
    PlayerScene scene(options);
    scene.Tick();
    scene.Stick(1.0f, 0.0f);
    const Vec3 start = scene.player->transform().position();
    scene.Tick(60);
    // The straight test binding moves the body's object by the set velocity.
    const Vec3 moved = scene.player->transform().position() - start;
    EXPECT_NEAR(moved.x, 5.0f, 0.01f);  // speedMovements 5 units per second
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    EXPECT_NEAR(scene.modelRoot->transform().localEulerAngles().y, 90.0f, 0.5f);
    EXPECT_EQ(scene.pmc->playerState, S::Run);
}

// Keys go in through the input system and come out as stick values: W gives y = 1, Left gives x =
// -1.
TEST(PlayerStates, KeyboardDrivesTheOnScreenStick) {
    test::PlayerSceneOptions options;
    options.touchStick = true;
    options.inputType = InputType::NewJoystick;
    PlayerScene scene(options);
    Input& input = scene.engine.System<InputSystem>().input();
    scene.Tick();
    input.InjectKey("W", true);
    scene.Tick();
    EXPECT_EQ(scene.pmc->playerState, S::Run);
    EXPECT_FLOAT_EQ(scene.pmc->controllerMoveY, 1.0f);
    // W is let go in the same frame as Left goes down; otherwise both axes would be pushed
    // together.
    input.InjectKey("W", false);
    input.InjectKey("Left", true);
    scene.Tick();
    EXPECT_FLOAT_EQ(scene.pmc->controllerMoveX, -1.0f);
    const float x = scene.player->transform().position().x;
    // Half a second at 5 units a second is 2.5 units, so the limit of 2 leaves some slack.
    scene.Tick(30);
    EXPECT_LT(scene.player->transform().position().x, x - 2.0f);  // 5 units a second to the left
    input.InjectKey("Left", false);
    scene.Tick();
    EXPECT_EQ(scene.pmc->playerState, S::Idle);
}

}  // namespace
}  // namespace st::game
