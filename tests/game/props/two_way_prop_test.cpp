// Doors and windows: a click from within 15 units opens, the next closes (also within the
// half second of the sequence), only a click in reach counts, and without Player nothing.
#include "game/props/doors.h"
#include "tests/game/props/prop_fixture.h"

namespace st::game::test {
namespace {

// One prop type under test. Its open and close states and log lines differ per type, while the
// behaviour expected by the tests is the same for the whole table.
struct Family {
    const char* type;
    // Key of the scene field that points the prop at its own object. LoadProp writes it with the
    // value "Prop".
    const char* field;
    const char* open_state;
    const char* close_state;
    const char* open_log;
    const char* close_log;
};

constexpr Family kFamily[] = {
    {"FlipOpenClose", "Flip", "FlipOpen", "FlipClose", "you are opening the door", "you are closing the door"},
    {"FlipOpenClose1", "Flip1", "FlipOpen1", "FlipClose1", "you are opening the door", "you are closing the door"},
    {"SlideDoor", "Slide", "SlideOpen", "SlideClose", "you are opening the door", "you are closing the door"},
    {"Shoji_DoorSlide", "ShojiSlide", "Shoji_Open", "Shoji_Close", "you are sliding the door open",
     "you are sliding the door closed"},
    {"Window_Slide", "WindowSlide", "Window Slide Open", "Window Slide Close", "you are sliding the window open",
     "you are sliding the window closed"},
};

class TwoWay : public PropScene, public ::testing::WithParamInterface<Family> {
protected:
    void LoadProp(float player_x, bool with_player = true) {
        // For FlipOpenClose the strings become {"Flip": "Prop", "Player": "Player"} and ["Closed",
        // "FlipOpen", "FlipClose"]. Without a player the second key is left out altogether.
        const Family& f = GetParam();
        const std::string fields = std::string(R"({")") + f.field + R"(": "Prop")" +
                                   (with_player ? R"(, "Player": "Player")" : "") + "}";
        const std::string states = std::string(R"(["Closed", ")") + f.open_state + R"(", ")" + f.close_state + R"("])";
        Load(PropObjects(f.type, fields, states, player_x));
        pointer_x = 0;
        Ticks(1);
    }
    bool Open() {
        // Finds the component by its registered type name. The cast to a reference throws if that
        // component is not a TwoWayProp, so a wrong class fails the test instead of reading a
        // wrong flag.
        for (const auto& c : Object("Prop").components())
            if (std::string(c->TypeName()) == GetParam().type) return dynamic_cast<TwoWayProp&>(*c).open;
        throw std::runtime_error("no prop");
    }
};

TEST_P(TwoWay, OpensFromWithinFifteenUnitsOnly) {
    const Family& f = GetParam();
    // The limit is strict: at exactly 15 units the click is ignored, and at 14.9 it counts.
    LoadProp(15.0f);
    LogCapture far;
    Click();
    EXPECT_FALSE(Open());
    EXPECT_EQ(State("Prop"), "Closed");
    EXPECT_EQ(far.Count("you are"), 0u);

    Object("Player").transform().SetPosition({14.9f, 0, 0});
    LogCapture near;
    Click();
    EXPECT_TRUE(Open());
    EXPECT_EQ(State("Prop"), f.open_state);
    EXPECT_EQ(near.Count(f.open_log), 1u);
    Ticks(10);  // the held state and the flag stay; holding nothing starts nothing
    EXPECT_EQ(near.Count("you are"), 1u);
}

TEST_P(TwoWay, SecondClickWithinHalfASecondClosesAgain) {
    const Family& f = GetParam();
    LoadProp(3.0f);
    LogCapture log;
    Click();  // opens; the sequence still waits out its half second
    Click();
    EXPECT_FALSE(Open());
    EXPECT_EQ(State("Prop"), f.close_state);
    const auto lines = log.Texts(LogLevel::Info);
    // Must be an ASSERT, because the two lines below index the vector.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], f.open_log);
    EXPECT_EQ(lines[1], f.close_log);
}

TEST_P(TwoWay, WithoutPlayerOrPointerNothingHappens) {
    LoadProp(1.0f, /*with_player=*/false);
    LogCapture log;
    Click();
    EXPECT_FALSE(Open());
    LoadProp(1.0f);
    // The player is in reach here, so only the pointer position can stop the click.
    pointer_x = 3;  // beside the prop
    Click();
    EXPECT_FALSE(Open());
    EXPECT_EQ(log.Count("you are"), 0u);
    EXPECT_TRUE(log.Errors().empty());
}

// The type doubles as the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Props, TwoWay, ::testing::ValuesIn(kFamily),
                         [](const auto& param_info) { return std::string(param_info.param.type); });

}  // namespace
}  // namespace st::game::test
