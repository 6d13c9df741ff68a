// The game controller in the input layer: sticks beside the keys of an axis, buttons as keys
// of the named buttons, and the settings rows that bind them.
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/input.h"
#include "engine/input/input_settings.h"

namespace st {
namespace {

// The tests inject before calling this, so what they send must outlast EndFrame and be taken up by
// the BeginFrame that follows.
void Frame(Input& input) {
    input.EndFrame();
    input.BeginFrame(0.1f);
}

TEST(Gamepad, SticksDriveTheirAxesOutsideTheDeadZoneAndKeysWin) {
    Input input;
    // The first 0.2 of the stick's travel reads 0 and the rest is stretched to the full range,
    // with the sign kept. In the row with A the stick alone would give 0.5; the key's -1 replaces
    // it, where adding the two would give -0.5.
    const struct {
        const char* axis;
        float stick;
        const char* key;  // held too, or null
        float expected;
    } cases[] = {
        {"PadLeftX", 1.0f, nullptr, 1.0f},       {"PadLeftX", -0.6f, nullptr, -0.5f},  // (0.6 - 0.2) / 0.8
        {"PadLeftX", 0.15f, nullptr, 0.0f},      // inside the dead zone
        {"PadLeftX", 0.6f, "A", -1.0f},          // a held key wins over the stick
        {"PadLeftY", 0.6f, nullptr, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.stick));
        ASSERT_TRUE(input.InjectPadAxis(c.axis, c.stick));
        if (c.key) {
            ASSERT_TRUE(input.InjectKey(c.key, true));
        }
        Frame(input);
        const char* axis = std::string(c.axis) == "PadLeftX" ? "Horizontal" : "Vertical";
        EXPECT_NEAR(input.GetAxisRaw(axis), c.expected, 1e-5f);
        // A key's smoothed value takes several frames to reach its raw value, so a row with a key
        // is compared by the raw value alone.
        if (!c.key) {
            EXPECT_NEAR(input.GetAxis(axis), c.expected, 1e-5f) << "a stick is not smoothed";
        }
        if (c.key) {
            ASSERT_TRUE(input.InjectKey(c.key, false));
        }
        // The rows share one Input, so each has to leave it at rest. A key moves the smoothed
        // value by at most 0.3 in its one frame, and the two idle frames bring it back to 0.
        ASSERT_TRUE(input.InjectPadAxis(c.axis, 0.0f));
        Frame(input);
        Frame(input);
    }
}

TEST(Gamepad, ButtonsAreKeysOfTheNamedButtonsAndBadInputIsRefused) {
    Input input;
    ASSERT_TRUE(input.InjectKey("PadA", true));
    ASSERT_TRUE(input.InjectKey("PadRightTrigger", true));
    ASSERT_TRUE(input.InjectPadAxis("PadRightX", 2.0f));  // clamped
    Frame(input);
    EXPECT_TRUE(input.GetButtonDown("Button A"));
    EXPECT_TRUE(input.GetButtonDown("Shoot"));
    EXPECT_FALSE(input.GetButton("Button B"));
    EXPECT_EQ(input.GetAxisRaw("Turn X"), 1.0f);
    Frame(input);
    EXPECT_TRUE(input.GetButton("Button A"));
    EXPECT_FALSE(input.GetButtonDown("Button A"));

    std::string error;
    // A position out of range is clamped, but an unknown axis or a value that is not finite is
    // refused, with the reason in error.
    EXPECT_FALSE(input.InjectPadAxis("PadMiddleZ", 0.5f, &error));
    EXPECT_NE(error.find("PadMiddleZ"), std::string::npos) << error;
    EXPECT_FALSE(input.InjectPadAxis("PadLeftX", std::numeric_limits<float>::quiet_NaN(), &error));
    EXPECT_NE(error.find("finite"), std::string::npos) << error;
}

TEST(Gamepad, SettingsBindSticksAndButtonsAndNameWhatIsWrong) {
    platform::InputMap settings;
    // The members are the negative keys, the positive keys and the stick. An axis may have no keys
    // at all, as Look below.
    settings.axes["Horizontal"] = {{"A"}, {"D"}, "PadRightX"};
    settings.axes["Look"] = {{}, {}, "PadLeftY"};
    settings.buttons["Button A"] = {"PadB", "J"};
    std::string error;
    const std::optional<KeyMap> map = KeyMapFromSettings(settings, &error);
    ASSERT_TRUE(map) << error;
    Input input(*map);
    ASSERT_TRUE(input.InjectPadAxis("PadRightX", 1.0f));
    ASSERT_TRUE(input.InjectPadAxis("PadLeftY", -1.0f));
    ASSERT_TRUE(input.InjectKey("J", true));
    Frame(input);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(input.GetAxisRaw("Look"), -1.0f);
    EXPECT_TRUE(input.GetButtonDown("Button A"));

    platform::InputMap bad;
    bad.axes["Turn X"] = {{}, {}, "PadNoSuch"};
    EXPECT_FALSE(KeyMapFromSettings(bad, &error));
    EXPECT_NE(error.find("input.axes.Turn X.pad"), std::string::npos) << error;

    // The text form has the limit that the settings have by their shape: one stick per axis.
    KeyMapTable rows = {{"Both", "PadLeftX, PadRightX"}};
    EXPECT_FALSE(ParseKeyMap(rows, &error));
    EXPECT_NE(error.find("more than one controller axis"), std::string::npos) << error;
}

}  // namespace
}  // namespace st
