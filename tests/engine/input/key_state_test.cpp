/*
 * Checks how injected key and pointer events become per-frame readings of held, down and up. A key
 * takes at most one change per frame: a second change waits for the next frame, so a quick tap is
 * not lost. Events go in before BeginFrame, and the values are read after it. The parameterised
 * test plays scripts for W; the tests after it cover two keys at once, mouse buttons with their
 * positions, refused input and key names.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace st {
namespace {

struct KeyReading {
    bool held, down, up;
    bool operator==(const KeyReading&) const = default;
};

struct KeyScript {
    const char* name;
    std::vector<std::vector<bool>> events;  // per frame: W down (true) / up (false), before BeginFrame
    std::vector<KeyReading> expected;       // per frame, read between BeginFrame and EndFrame
    friend void PrintTo(const KeyScript& s, std::ostream* os) { *os << s.name; }
};

class KeyFrames : public ::testing::TestWithParam<KeyScript> {};

TEST_P(KeyFrames, ReadHeldDownAndUpPerFrame) {
    Input input;
    const KeyScript& script = GetParam();
    for (std::size_t frame = 0; frame < script.expected.size(); ++frame) {
        // A script may list fewer event frames than readings; the frames left over run without
        // input.
        if (frame < script.events.size()) {
            for (bool down : script.events[frame]) ASSERT_TRUE(input.InjectKey("W", down));
        }
        input.BeginFrame(0.016f);
        const KeyReading reading{input.GetKey(Key::W), input.GetKeyDown(Key::W), input.GetKeyUp(Key::W)};
        EXPECT_EQ(reading, script.expected[frame]) << "frame " << frame;
        input.EndFrame();
    }
}

constexpr KeyReading kIdle{false, false, false};
// Held and down are both true in the frame of the press, while a key is no longer held in the
// frame of its release.
constexpr KeyReading kPressed{true, true, false};
constexpr KeyReading kHeld{true, false, false};
constexpr KeyReading kReleased{false, false, true};

// In "two_taps_within_one_frame" four changes arrive before frame 0 and are spread over frames 0
// to 3 as down, up, down, up. A repeated down is no change, so it neither waits nor gives a second
// kPressed.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyFrames,
    ::testing::Values(
        KeyScript{"press_hold_release", {{true}, {}, {false}}, {kPressed, kHeld, kReleased, kIdle}},
        // A tap between two frames is still seen: held in its first frame, released in the next.
        KeyScript{"tap_within_one_frame", {{true, false}}, {kPressed, kReleased, kIdle}},
        KeyScript{"release_and_press_within_one_frame", {{true}, {false, true}}, {kPressed, kReleased, kPressed, kHeld}},
        KeyScript{"two_taps_within_one_frame", {{true, false, true, false}}, {kPressed, kReleased, kPressed, kReleased, kIdle}},
        KeyScript{"repeats_change_nothing", {{true, true}, {true}}, {kPressed, kHeld}},
        KeyScript{"up_without_down", {{false}}, {kIdle}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(KeyState, OnlyTheKeyThatChangedTwiceWaits) {
    Input input;
    input.InjectKey("W", true);
    input.InjectKey("W", false);
    // This arrives after W's waiting release but is not held back by it, because each key waits on
    // its own.
    input.InjectKey("A", true);
    input.BeginFrame(0.016f);
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKeyDown(Key::A));
    input.EndFrame();
    input.BeginFrame(0.016f);
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    EXPECT_TRUE(input.GetKey(Key::A));
    EXPECT_FALSE(input.GetKeyDown(Key::A));
}

TEST(KeyState, MouseButtonsAndPositionFollowTheSameRule) {
    Input input;
    input.InjectPointer(PointerPhase::Move, {10.0f, 10.0f});
    input.BeginFrame(0.016f);
    input.EndFrame();
    // The press is Mouse0's one change for this frame, so the release waits, and its position with
    // it. The motion is (30, 20) - (10, 10) = (20, 10) now and (50, 60) - (30, 20) = (20, 40) in
    // the next frame.
    input.InjectPointer(PointerPhase::Down, {30.0f, 20.0f}, 0);
    input.InjectPointer(PointerPhase::Up, {50.0f, 60.0f}, 0);
    input.BeginFrame(0.016f);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    // A mouse button can be read by its key name, although InjectKey refuses that name.
    EXPECT_TRUE(input.GetKey("Mouse0"));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_EQ(input.mouse_position(), glm::vec2(30.0f, 20.0f));  // the up and its move wait
    EXPECT_EQ(input.mouse_motion(), glm::vec2(20.0f, 10.0f));
    input.EndFrame();
    input.BeginFrame(0.016f);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mouse_position(), glm::vec2(50.0f, 60.0f));
    EXPECT_EQ(input.mouse_motion(), glm::vec2(20.0f, 40.0f));
    input.EndFrame();
    input.BeginFrame(0.016f);
    EXPECT_EQ(input.mouse_motion(), glm::vec2(0.0f));
}

TEST(KeyState, BadNamesAndEventsAreRefusedOrReadFalse) {
    Input input;
    LogCapture log;
    std::string error;
    EXPECT_FALSE(input.InjectKey("Hyper", true, &error));
    EXPECT_NE(error.find("Hyper"), std::string::npos);
    EXPECT_FALSE(input.InjectKey("Mouse0", true, &error));  // buttons come with a position
    EXPECT_FALSE(input.InjectPointer(PointerPhase::Down, {0.0f, 0.0f}, 7, &error));
    EXPECT_FALSE(input.InjectPointer(PointerPhase::Move, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, 0, &error));
    input.BeginFrame(0.016f);
    EXPECT_FALSE(input.GetKey("Hyper"));
    EXPECT_FALSE(input.GetKeyDown("Hyper"));
    // The count takes in the refused InjectKey as well as both reads.
    EXPECT_EQ(log.Count("Hyper"), 1u);  // one warning per unknown name
    EXPECT_TRUE(input.InjectKey("space", true));  // names are case-insensitive
    input.BeginFrame(0.016f);
    EXPECT_TRUE(input.GetKey("Space"));
}

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
    // Walks the numbers below kKeyCount, so each of them needs a name of its own; a name shared by
    // two keys would come back as the wrong one for one of them.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = Key(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    // The round trip would still pass if a name were respelled for both directions; this list pins
    // the spellings themselves.
    for (const char* name : {"W", "A", "Space", "LeftShift", "Left", "Up", "Escape", "F3", "F11", "Return", "1", "9"}) {
        EXPECT_TRUE(KeyFromName(name).has_value()) << name;
    }
}

}  // namespace
}  // namespace st
