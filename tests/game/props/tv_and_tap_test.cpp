// TV sets switch off and back on (only switching off is logged, reach 5); the tap pours once
// per approach of the pointer and stops when the pointer leaves.
#include "game/props/tap_s.h"
#include "game/props/tv_set.h"
#include "tests/game/props/prop_fixture.h"

namespace st::game::test {
namespace {

class TvSets : public PropScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(TvSets, OffThenBackToTheProgrammeFromWithinFiveUnits) {
    const std::string programme = GetParam();
    const std::string type = "TVOnOff_" + programme;
    Load(PropObjects(type, R"({")" + programme + R"(": "Prop", "Player": "Player"})",
                     R"([")" + programme + R"(", "Off"])", 5.0f));
    pointer_x = 0;
    Ticks(1);
    LogCapture log;
    Click();  // 5 units: too far
    EXPECT_EQ(State("Prop"), programme);
    Object("Player").transform().SetPosition({4.9f, 0, 0});
    Click();
    EXPECT_EQ(State("Prop"), "Off");
    Click();
    EXPECT_EQ(State("Prop"), programme);
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"you turned off the TV"});
}

INSTANTIATE_TEST_SUITE_P(Programmes, TvSets, ::testing::Values("Cooking", "Interview", "Nature", "Sport"));

class Tap : public PropScene {
protected:
    void SetUp() override {
        Load(PropObjects("tapS", R"({"TapPour": "Prop", "Player": "Player"})", R"(["Still", "Pour", "Pour1"])", 2.0f));
        tap = Object("Prop").GetComponent<tapS>();
        pointer_x = 0;
        Ticks(1);
    }
    tapS* tap = nullptr;
};

TEST_F(Tap, PoursOncePerApproachAndStopsWhenThePointerLeaves) {
    LogCapture log;
    Click();
    EXPECT_TRUE(tap->pouring);
    EXPECT_EQ(State("Prop"), "Pour");
    Click();  // pouring already: nothing
    EXPECT_EQ(log.Count("you are pouring"), 1u);

    Object("Player").transform().SetPosition({40, 0, 0});  // the distance does not matter on leaving
    pointer_x = 3;
    Ticks(1);
    EXPECT_FALSE(tap->pouring);
    EXPECT_EQ(State("Prop"), "Pour1");

    Object("Player").transform().SetPosition({14.9f, 0, 0});
    pointer_x = 0;
    Ticks(1);
    Click();
    EXPECT_TRUE(tap->pouring);
    EXPECT_EQ(log.Count("you are pouring"), 2u);
}

TEST_F(Tap, StillTapLeftAloneAndTapWithoutPlayer) {
    pointer_x = 3;
    Ticks(1);  // leaving a still tap plays nothing
    EXPECT_EQ(State("Prop"), "Still");
    tap->Player.Reset();
    pointer_x = 0;
    Ticks(1);
    Click();
    EXPECT_FALSE(tap->pouring);
}

}  // namespace
}  // namespace st::game::test
