/*
 * Drives an Input with injected keys, pointer moves and wheel turns and checks the axis and button
 * values it reports. Events go in before BeginFrame, which turns them into that frame's readings,
 * and EndFrame closes the frame. GetAxisRaw gives a key's target at once, while GetAxis moves
 * toward it by a step that depends on the frame time, so the expected smoothed values follow from
 * kDt. The later tests cover overrides, unknown names and a key map passed to the constructor.
 */
#include "engine/input/input.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace st {
namespace {

constexpr float kDt = 0.1f;  // with the default sensitivity and gravity of 3: 0.3 per frame

// One frame with `keys` (name, down) injected before it.
void Frame(Input& input, std::initializer_list<std::pair<const char*, bool>> keys = {}) {
    // A failed ASSERT_TRUE leaves only this function, before BeginFrame runs, so the calling test
    // goes on after a refused key name.
    input.EndFrame();
    for (const auto& [name, down] : keys) ASSERT_TRUE(input.InjectKey(name, down)) << name;
    input.BeginFrame(kDt);
}

struct RawCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    std::vector<const char*> held;
    float horizontal;
    float vertical;
    friend void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }
};

class DefaultMapRawAxes : public ::testing::TestWithParam<RawCase> {};

TEST_P(DefaultMapRawAxes, FollowTheKeysAtOnce) {
    Input input;
    for (const char* key : GetParam().held) input.InjectKey(key, true);
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), GetParam().horizontal);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), GetParam().vertical);
}

// Opposite keys cancel to 0, and two keys for the same direction still give 1, not 2.
INSTANTIATE_TEST_SUITE_P(Keys, DefaultMapRawAxes,
                         ::testing::Values(RawCase{"none", {}, 0.0f, 0.0f}, RawCase{"d", {"D"}, 1.0f, 0.0f},
                                           RawCase{"a", {"A"}, -1.0f, 0.0f}, RawCase{"a_and_d", {"A", "D"}, 0.0f, 0.0f},
                                           RawCase{"left_arrow", {"Left"}, -1.0f, 0.0f},
                                           RawCase{"right_and_d", {"Right", "D"}, 1.0f, 0.0f},
                                           RawCase{"w", {"W"}, 0.0f, 1.0f}, RawCase{"s", {"S"}, 0.0f, -1.0f},
                                           RawCase{"down_arrow_and_a", {"Down", "A"}, -1.0f, -1.0f},
                                           RawCase{"up_arrow", {"Up"}, 0.0f, 1.0f}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Axes, SmoothedValueRampsUpFallsBackAndSnapsOnReversal) {
    Input input;
    input.BeginFrame(kDt);
    Frame(input, {{"D", true}});
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
    Frame(input);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.6f, 1e-5f);
    // The value is 0.9 after this frame; the next step would reach 1.2 and stops at 1.
    Frame(input);
    Frame(input);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);  // never beyond the raw value
    Frame(input, {{"D", false}});
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.7f, 1e-5f);
    // D is already up and the value is 0.7. A pulls the other way, so the value drops to 0 first
    // and then takes one step of 0.3; without the snap it would read 0.4.
    Frame(input, {{"A", true}});
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f);  // from 0, not from 0.7
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
}

TEST(Axes, MouseAxesAreTheFramesMovementUpPositive) {
    Input input;
    input.InjectPointer(PointerPhase::Move, {100.0f, 100.0f});
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);  // the first position is not a movement
    input.EndFrame();
    input.InjectPointer(PointerPhase::Move, {110.0f, 95.0f});
    input.InjectPointer(PointerPhase::Move, {120.0f, 90.0f});
    input.BeginFrame(kDt);
    // The two moves add up to (20, -10). Scaled by 0.1 that is 2 on X, and 1 on Y because the sign
    // is turned to make up positive.
    EXPECT_NEAR(input.GetAxis("Mouse X"), 2.0f, 1e-5f);
    EXPECT_NEAR(input.GetAxisRaw("Mouse Y"), 1.0f, 1e-5f);
    Frame(input);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    // Relative motion (a locked cursor) moves the axes without moving the pointer.
    input.EndFrame();
    // The last member carries the motion itself. The position repeats the previous one, so a
    // motion worked out from positions would be 0 instead of -30, which the axis scales to -3.
    input.Submit(PointerEvent{PointerPhase::Move, {120.0f, 90.0f}, 0, glm::vec2(-30.0f, 0.0f)});
    input.BeginFrame(kDt);
    EXPECT_NEAR(input.GetAxis("Mouse X"), -3.0f, 1e-5f);
    EXPECT_EQ(input.mouse_position(), glm::vec2(120.0f, 90.0f));
}

TEST(Axes, TheWheelAxisIsTheFramesNotchesAndRightButtonHoldsOrbit) {
    Input input;
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
    input.EndFrame();
    ASSERT_TRUE(input.InjectWheel({0.0f, 1.0f}));
    ASSERT_TRUE(input.InjectWheel({0.5f, 1.5f}));  // turns between two frames add up
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Down, {5.0f, 5.0f}, 1));
    input.BeginFrame(kDt);
    // The sum is 1 + 1.5 notches, without the factor of 0.1 that the mouse movement axes apply.
    EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), 2.5f, 1e-6f);
    EXPECT_EQ(input.mouse_wheel(), glm::vec2(0.5f, 2.5f));
    EXPECT_TRUE(input.GetButton("Orbit"));
    Frame(input);  // one frame only, like the mouse's movement
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_TRUE(input.GetButton("Orbit"));
    input.EndFrame();
    ASSERT_TRUE(input.InjectWheel({0.0f, -1.0f}));
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetAxisRaw("Mouse ScrollWheel"), -1.0f);  // toward the user
    std::string error;
    EXPECT_FALSE(input.InjectWheel({0.0f, std::nanf("")}, &error));
    EXPECT_NE(error.find("wheel"), std::string::npos) << error;
}

TEST(Axes, ButtonsOfTheDefaultMap) {
    Input input;
    input.InjectKey("Space", true);
    input.InjectKey("LeftShift", true);
    input.BeginFrame(kDt);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Run"));
    EXPECT_FALSE(input.GetButton("Fire1"));
    Frame(input);
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    input.EndFrame();
    input.InjectPointer(PointerPhase::Down, {5.0f, 5.0f}, 0);
    input.BeginFrame(kDt);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    // A button with several keys goes down when the first of them is pressed and up when the last
    // is released.
    Frame(input, {{"LeftControl", true}});
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButtonDown("Fire1"));  // already held by the mouse button
    input.EndFrame();
    input.InjectPointer(PointerPhase::Up, {5.0f, 5.0f}, 0);
    input.BeginFrame(kDt);
    EXPECT_FALSE(input.GetButtonUp("Fire1"));  // LeftControl still holds it
    Frame(input, {{"LeftControl", false}});
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
}

TEST(Axes, OverrideReplacesKeysUntilClearedThenEasesBack) {
    Input input;
    input.InjectKey("A", true);
    ASSERT_TRUE(input.SetAxisOverride("Horizontal", 0.5f));
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.5f);
    input.EndFrame();
    ASSERT_TRUE(input.ClearAxisOverride("Horizontal"));
    // With A still held the raw value would be -1 and the smoothed value would snap to the other
    // side. Released, it eases from the override's 0.5 by one step of 0.3 to 0.2.
    input.InjectKey("A", false);
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.2f, 1e-5f);

    std::string error;
    EXPECT_FALSE(input.SetAxisOverride("Sideways", 1.0f, &error));
    EXPECT_NE(error.find("Sideways"), std::string::npos);
    EXPECT_FALSE(input.SetAxisOverride("Horizontal", std::numeric_limits<float>::infinity(), &error));
}

TEST(Axes, UnknownNamesReadZeroWithOneWarning) {
    Input input;
    LogCapture log;
    input.BeginFrame(kDt);
    // Three different readers ask for the same name, yet together they log one warning.
    EXPECT_EQ(input.GetAxis("Sideways"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Sideways"), 0.0f);
    EXPECT_FALSE(input.GetButton("Sideways"));
    EXPECT_EQ(log.Count("Sideways"), 1u);
}

TEST(Axes, ComeFromTheGivenKeyMapTable) {
    std::string error;
    auto map = ParseKeyMap({{"Turn", "Q/E"}, {"Horizontal", "J/L"}}, &error);
    ASSERT_TRUE(map) << error;
    Input input(*map);
    // In a pair the key before the slash is negative and the one after it positive. If D were
    // still bound to Horizontal it would cancel J and the axis would read 0.
    input.InjectKey("E", true);
    input.InjectKey("J", true);
    input.InjectKey("D", true);  // not bound any more
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetAxisRaw("Turn"), 1.0f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
}

}  // namespace
}  // namespace st
