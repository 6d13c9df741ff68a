/*
 * Drives an animation state machine by hand with chosen time steps and reads back its state, blend
 * weight and pose. Load takes a description, Play and CrossFade pick states, and Update moves
 * time, fades and transitions on. Time is normalized, seconds divided by the state's length, so
 * the same step moves a long state less than a short one. During a fade the current and next
 * states both run; once the weight reaches 1 the next one becomes current. Refused calls must
 * leave playback untouched, and the tests check that along with the warning or error text.
 */
#include "engine/anim/anim_state_machine.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/anim_hash.h"
#include "engine/core/log.h"

namespace st {
namespace {

// The first state serves as the default, since none is named. Idle lasts two seconds while the
// others last one, so a test mixing up seconds and normalized time fails. Kick does not loop.
AnimMachineDesc PersonDesc() {
    return {.states = {{.name = "Idle", .length_seconds = 2.0f},
                       {.name = "Walk", .length_seconds = 1.0f},
                       {.name = "Kick", .length_seconds = 1.0f, .loop = false}}};
}

// Loads the description and records a test failure with the loader's message if it is refused. It
// uses EXPECT because ASSERT cannot be used in a function that returns a value. The owner is the
// name that warnings carry.
AnimStateMachine Loaded(const AnimMachineDesc& desc, std::string owner = "Persons/Student01") {
    AnimStateMachine machine(std::move(owner));
    std::string error;
    EXPECT_TRUE(machine.Load(desc, &error)) << error;
    return machine;
}

TEST(AnimStateMachine, PlaysTheDefaultStateThenPlayedStatesFromTheStart) {
    AnimStateMachine machine = Loaded(PersonDesc());
    EXPECT_EQ(machine.CurrentStateName(), "Idle");

    machine.Update(0.5f);
    // Half a second of a two-second state: 0.5 / 2.0 = 0.25.
    EXPECT_FLOAT_EQ(machine.CurrentState().normalized_time, 0.25f);

    ASSERT_TRUE(machine.Play("Walk"));
    EXPECT_EQ(machine.CurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(machine.CurrentState().normalized_time, 0.0f);
    EXPECT_FALSE(machine.IsInTransition());
    // Outside a fade the weight is 1, the same value a finished fade ends on.
    EXPECT_FLOAT_EQ(machine.BlendWeight(), 1.0f);

    machine.Update(0.3f);
    EXPECT_FLOAT_EQ(machine.CurrentState().normalized_time, 0.3f);
    machine.Play("Walk");  // playing the current state starts it over
    EXPECT_FLOAT_EQ(machine.CurrentState().normalized_time, 0.0f);
    // The second argument is a normalized start time, not seconds.
    machine.Play("Walk", 0.75f);
    EXPECT_FLOAT_EQ(machine.CurrentState().normalized_time, 0.75f);

    // A one-shot keeps counting past 1 while its pose holds the last frame.
    machine.Play("Kick");
    machine.Update(1.5f);
    EXPECT_FLOAT_EQ(machine.CurrentState().normalized_time, 1.5f);
    // The counter and the pose part ways here: time reads 1.5, while the phase handed to the pose
    // is held at 1.0.
    EXPECT_FLOAT_EQ(machine.PoseInput().to_phase, 1.0f);
}

TEST(AnimStateMachine, CrossFadeBlendsOverItsDurationThenSwitches) {
    AnimStateMachine machine = Loaded(PersonDesc());
    ASSERT_TRUE(machine.CrossFade("Walk", 0.4f));

    struct Step {
        float dt;
        bool fading;
        float blend;
        const char* current;
        float current_time;
    };
    // Blend is the time faded so far over 0.4 s: 0.1 / 0.4 = 0.25, then 0.3 / 0.4 = 0.75. Idle
    // keeps running meanwhile, reaching 0.1 / 2 = 0.05 and 0.3 / 2 = 0.15. The steps build on one
    // another, so their order matters.
    const Step steps[] = {
        {0.1f, true, 0.25f, "Idle", 0.05f},
        {0.2f, true, 0.75f, "Idle", 0.15f},
        {0.1f, false, 1.0f, "Walk", 0.4f},  // the fade ends; Walk has run for 0.4 s
        {0.1f, false, 1.0f, "Walk", 0.5f},
    };
    for (const Step& step : steps) {
        machine.Update(step.dt);
        SCOPED_TRACE(testing::Message() << "blend " << step.blend);
        EXPECT_EQ(machine.IsInTransition(), step.fading);
        EXPECT_NEAR(machine.BlendWeight(), step.blend, 1e-5f);
        EXPECT_EQ(machine.CurrentStateName(), step.current);
        // Compared with a tolerance because the times are sums of several float steps.
        EXPECT_NEAR(machine.CurrentState().normalized_time, step.current_time, 1e-5f);
        if (step.fading) {
            EXPECT_EQ(machine.NextState().name, "Walk");
            const AnimPoseInput pose = machine.PoseInput();
            EXPECT_EQ(pose.from_state, AnimHash("Idle"));
            EXPECT_EQ(pose.to_state, AnimHash("Walk"));
            EXPECT_NEAR(pose.blend, step.blend, 1e-5f);
        } else {
            // Once the fade is over, the next state must read as invalid, so callers can tell that
            // nothing is coming in.
            EXPECT_FALSE(machine.NextState().Valid());
        }
    }
}

TEST(AnimStateMachine, CrossFadeToTheCurrentOrIncomingState) {
    AnimStateMachine machine = Loaded(PersonDesc());
    machine.Update(1.0f);  // Idle at 0.5

    // To the current state: a fade from the running instance into a fresh one.
    machine.CrossFade("Idle", 0.4f);
    // Current and next now carry the same name but are two instances with their own times, 0.5 and
    // 0.
    EXPECT_TRUE(machine.IsInTransition());
    EXPECT_EQ(machine.NextState().name, "Idle");
    EXPECT_FLOAT_EQ(machine.NextState().normalized_time, 0.0f);
    machine.Update(0.4f);
    EXPECT_FALSE(machine.IsInTransition());
    // The fresh instance ran 0.4 s of 2 s, which gives 0.2. Had the old one been kept, this would
    // read 0.7.
    EXPECT_NEAR(machine.CurrentState().normalized_time, 0.2f, 1e-5f);

    // Repeating the fade to the incoming state every frame lets it finish.
    machine.CrossFade("Walk", 0.4f);
    // If a repeated request restarted the fade, the weight would stand at 0.25 after every step
    // and the fade would never end. Ignored repeats let four steps of 0.1 s fill the 0.4 s.
    for (int frame = 0; frame < 4; ++frame) {
        machine.CrossFade("Walk", 0.4f);
        machine.Update(0.1f);
    }
    EXPECT_EQ(machine.CurrentStateName(), "Walk");
    EXPECT_FALSE(machine.IsInTransition());

    // Back to the outgoing state mid-fade: the fade turns round without a jump.
    machine.CrossFade("Idle", 0.4f);
    machine.Update(0.1f);  // Idle weighs 0.25
    machine.CrossFade("Walk", 0.4f);
    EXPECT_EQ(machine.CurrentStateName(), "Idle");
    EXPECT_EQ(machine.NextState().name, "Walk");
    // The roles swap and the weight is mirrored, 1 - 0.25 = 0.75, so the visible mix stays the
    // same at the moment of turning.
    EXPECT_NEAR(machine.BlendWeight(), 0.75f, 1e-5f);
    // Walk had 0.4 from the loop above and ran 0.1 s more as the outgoing state. A restart from 0
    // would show as a jump.
    EXPECT_NEAR(machine.NextState().normalized_time, 0.5f, 1e-5f);  // Walk kept its time

    // Play ends any fade at once.
    machine.Play("Kick");
    EXPECT_FALSE(machine.IsInTransition());
    EXPECT_EQ(machine.CurrentStateName(), "Kick");
}

TEST(AnimStateMachine, AnUnknownStateWarnsOnceAndKeepsPlayback) {
    AnimStateMachine machine = Loaded(PersonDesc(), "Persons/Teacher03/Body");
    machine.Play("Walk");
    machine.Update(0.25f);

    // Play and CrossFade must refuse in the same way, so one body checks both. The capture is made
    // inside the loop, which lets each pass count its own warnings.
    for (const bool fade : {false, true}) {
        LogCapture log;
        const bool accepted = fade ? machine.CrossFade("Fly", 0.2f) : machine.Play("Fly");
        EXPECT_FALSE(accepted);
        const auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // The warning has to name both the state asked for and the owner, or it could not be
        // traced to an object in a full scene.
        EXPECT_NE(warnings[0].find("\"Fly\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("Persons/Teacher03/Body"), std::string::npos) << warnings[0];
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(machine.CurrentStateName(), "Walk");
        EXPECT_FLOAT_EQ(machine.CurrentState().normalized_time, 0.25f);
        EXPECT_FALSE(machine.IsInTransition());
    }

    // An empty machine has nothing to play and says so the same way.
    AnimStateMachine empty("Empty");
    LogCapture log;
    EXPECT_FALSE(empty.Play("Idle"));
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(empty.CurrentStateName(), "");
}

TEST(AnimStateMachine, ParametersAndTriggers) {
    // Speed gives no kind yet is used as a float below, so float is the default kind.
    AnimStateMachine machine = Loaded({.states = {{.name = "Idle"}},
                                       .parameters = {{.name = "Speed", .default_value = 0.5f},
                                                      {.name = "Jump", .kind = AnimParamKind::Trigger}}});
    EXPECT_FLOAT_EQ(machine.GetFloat("Speed"), 0.5f);
    machine.SetFloat("Speed", 2.0f);
    EXPECT_FLOAT_EQ(machine.GetFloat("Speed"), 2.0f);

    machine.SetBool("Grounded", true);  // set without being declared: created as a bool
    EXPECT_TRUE(machine.GetBool("Grounded"));
    machine.SetBool("Grounded", false);
    EXPECT_FALSE(machine.GetBool("Grounded"));

    EXPECT_FALSE(machine.GetTrigger("Jump"));
    machine.SetTrigger("Jump");
    EXPECT_TRUE(machine.GetTrigger("Jump"));
    machine.ResetTrigger("Jump");
    EXPECT_FALSE(machine.GetTrigger("Jump"));

    // Reading an undeclared parameter yields zero or false, unlike setting one, which creates it.
    EXPECT_FLOAT_EQ(machine.GetFloat("Missing"), 0.0f);
    EXPECT_FALSE(machine.GetBool("Missing"));

    LogCapture log;
    machine.SetBool("Speed", true);  // another kind: refused, value kept
    // A NaN would make every later comparison in a transition false, so it is refused with a
    // warning just like the wrong kind, and 2.0 stays.
    machine.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    EXPECT_FLOAT_EQ(machine.GetFloat("Speed"), 2.0f);
}

TEST(AnimStateMachine, TransitionsFollowParametersAndExitTime) {
    // Idle and Locomotion switch on Speed around 0.1, Jump is entered by its trigger, and it is
    // left by time alone: that transition has an exit time and no conditions.
    AnimMachineDesc desc{
        .states = {{.name = "Idle"}, {.name = "Locomotion"}, {.name = "Jump", .length_seconds = 0.5f, .loop = false}},
        .parameters = {{.name = "Speed"}, {.name = "Jump", .kind = AnimParamKind::Trigger}},
        .transitions = {
            {.from = "Idle", .to = "Locomotion", .duration_seconds = 0.1f,
             .conditions = {{.parameter = "Speed", .mode = AnimConditionMode::Greater, .threshold = 0.1f}}},
            {.from = "Locomotion", .to = "Idle", .duration_seconds = 0.1f,
             .conditions = {{.parameter = "Speed", .mode = AnimConditionMode::Less, .threshold = 0.1f}}},
            {.from = "Locomotion", .to = "Jump", .duration_seconds = 0.1f,
             .conditions = {{.parameter = "Jump", .mode = AnimConditionMode::IfTrue}}},
            {.from = "Jump", .to = "Locomotion", .duration_seconds = 0.1f, .exit_time = 0.9f},
        }};
    AnimStateMachine machine = Loaded(desc);
    machine.Update(0.1f);
    EXPECT_EQ(machine.CurrentStateName(), "Idle");

    machine.SetFloat("Speed", 1.0f);
    // Needs two updates: the first finds the condition met and starts the fade, the second
    // supplies the 0.1 s it lasts.
    machine.Update(0.05f);  // starts the fade
    machine.Update(0.1f);   // ends it
    EXPECT_EQ(machine.CurrentState().full_path_hash, AnimHash("Base Layer.Locomotion"));

    machine.SetTrigger("Jump");
    // Speed is still 1.0, so the way back to Idle does not compete with the jump.
    machine.Update(0.05f);
    EXPECT_TRUE(machine.IsInTransition());
    EXPECT_EQ(machine.NextState().name, "Jump");
    // A trigger left set would start another jump as soon as Locomotion came back.
    EXPECT_FALSE(machine.GetTrigger("Jump"));  // consumed by the transition
    machine.Update(0.1f);
    EXPECT_EQ(machine.CurrentStateName(), "Jump");

    // Time spent fading in counts: 0.4 s alone is 0.4 / 0.5 = 0.8 and would fall short, but with
    // the 0.1 s of the fade it reaches at least 1.0.
    machine.Update(0.4f);  // past the exit time of 0.9
    EXPECT_TRUE(machine.IsInTransition());
    EXPECT_EQ(machine.NextState().name, "Locomotion");
}

TEST(AnimStateMachine, HashesAreCrc32OfTheNameAndStable) {
    // Reference values from zlib's crc32().
    static_assert(AnimHash("Base Layer.Locomotion") == 0xB455E901u);
    // Checked at compile time, so the hash function has to stay usable in constant expressions.
    static_assert(AnimHash("Locomotion") == 0x83705A32u);
    // A full path is the layer, a dot and the state name, hashed as one string.
    static_assert(AnimFullPathHash("Base Layer", "Locomotion") == AnimHash("Base Layer.Locomotion"));

    // Locomotion names no layer and lands in "Base Layer"; Wave is put in another one to tell the
    // two kinds of hash apart.
    AnimStateMachine machine = Loaded({.states = {{.name = "Locomotion"}, {.name = "Wave", .layer = "Arms"}}});
    const AnimStateInfo state = machine.CurrentState();
    EXPECT_EQ(state.full_path_hash, 0xB455E901u);
    EXPECT_EQ(state.short_name_hash, 0x83705A32u);
    EXPECT_EQ(state.layer, "Base Layer");

    ASSERT_TRUE(machine.Play("Arms.Wave"));  // by full path
    EXPECT_EQ(machine.CurrentState().full_path_hash, AnimHash("Arms.Wave"));
    EXPECT_EQ(machine.CurrentState().short_name_hash, AnimHash("Wave"));
}

TEST(AnimStateMachine, DisabledOrStoppedTimeDoesNotAdvance) {
    AnimStateMachine machine = Loaded(PersonDesc());
    machine.CrossFade("Walk", 0.5f);

    machine.SetEnabled(false);
    // A whole second would have finished the half-second fade, so a weight still at 0 shows that
    // the step was dropped.
    machine.Update(1.0f);
    EXPECT_FLOAT_EQ(machine.BlendWeight(), 0.0f);
    EXPECT_FLOAT_EQ(machine.CurrentState().normalized_time, 0.0f);

    machine.SetEnabled(true);
    machine.SetSpeed(2.0f);
    machine.Update(0.125f);
    // Speed scales the fade as well as the states: 0.125 s at double speed counts as 0.25 s, which
    // is half of the 0.5 s fade and a quarter of the one-second Walk.
    EXPECT_FLOAT_EQ(machine.BlendWeight(), 0.5f);
    EXPECT_FLOAT_EQ(machine.NextState().normalized_time, 0.25f);

    machine.SetSpeed(-1.0f);  // counts as stopped
    EXPECT_FLOAT_EQ(machine.Speed(), 0.0f);
    machine.Update(0.1f);
    // Speed is 0 by now, but 0 times NaN is still NaN, so the step itself must be rejected or the
    // weight would be lost for good.
    machine.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(machine.BlendWeight(), 0.5f);
}

TEST(AnimStateMachine, BadDescriptionsAreRefusedAndChangeNothing) {
    const auto with_states = [](std::vector<AnimStateDesc> states) { return AnimMachineDesc{.states = std::move(states)}; };
    struct Case {
        const char* what;
        AnimMachineDesc desc;
    };
    // Each case breaks one rule. The unknown target carries an exit time so that the missing state
    // is its sole fault, while "no condition" has neither a condition nor an exit time and so
    // nothing that could start it.
    const Case cases[] = {
        {"empty name", with_states({{.name = ""}})},
        {"zero length", with_states({{.name = "Idle", .length_seconds = 0.0f}})},
        {"duplicate", with_states({{.name = "Idle"}, {.name = "Idle"}})},
        {"missing default", {.states = {{.name = "Idle"}}, .default_state = "Run"}},
        {"unknown target", {.states = {{.name = "Idle"}}, .transitions = {{.from = "Idle", .to = "Run", .exit_time = 1.0f}}}},
        {"no condition", {.states = {{.name = "Idle"}, {.name = "Run"}}, .transitions = {{.to = "Run"}}}},
        {"unknown parameter",
         {.states = {{.name = "Idle"}, {.name = "Run"}},
          .transitions = {{.to = "Run", .conditions = {{.parameter = "Speed", .mode = AnimConditionMode::Greater}}}}}},
    };
    for (const Case& c : cases) {
        // A fresh machine per case, moved off its default state, so that a reset to Idle would be
        // noticed.
        AnimStateMachine machine = Loaded(PersonDesc());
        machine.Play("Walk");
        std::string error;
        EXPECT_FALSE(machine.Load(c.desc, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(machine.CurrentStateName(), "Walk") << c.what;
        // Three states are those of the first description: Load has to check a new one completely
        // before replacing anything.
        EXPECT_EQ(machine.StateCount(), 3u) << c.what;
    }
}

}  // namespace
}  // namespace st
