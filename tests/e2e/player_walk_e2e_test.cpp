// The player walked through the built program: the movement stick answers the "Vertical"
// axis (the W key on a keyboard), the player runs and moves forward, and stands again when
// the stick is let go.
#include <gtest/gtest.h>

#include "tests/e2e/driver_process.h"
#include "tests/engine/platform/temp_dir.h"

namespace st::e2e {
namespace {

using nlohmann::json;

constexpr int kIdle = 0, kRun = 2;
constexpr const char* kPlayer = "PlayerGroup/Player";

class PlayerWalkE2E : public ::testing::Test {
protected:
    PlayerWalkE2E() : p({"--data-dir", data_.path().string()}) {}

    json Ok(const json& request) {
        json reply = p.Request(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    json Player(const std::string& field) {
        return Ok({{"cmd", "get"}, {"path", kPlayer}, {"component", "PlayerMoveController"}, {"field", field}})["value"];
    }
    double PlayerZ() { return Ok({{"cmd", "find"}, {"path", kPlayer}})["position"][2].get<double>(); }
    void Step(int frames) { Ok({{"cmd", "step"}, {"frames", frames}}); }

    st::test::TempDir data_;
    DriverProcess p;
};

TEST_F(PlayerWalkE2E, StickInputRunsThePlayerForwardAndReleasingItStandsStill) {
    ASSERT_TRUE(p.started());
    ASSERT_EQ(Ok({{"cmd", "load"}, {"scene", "PlayerTest"}})["ok"], true);
    Step(2);
    EXPECT_EQ(Player("playerState"), kIdle);
    EXPECT_EQ(Player("textMoney").is_string(), true);  // a reference to its label
    const double start = PlayerZ();

    Ok({{"cmd", "axis"}, {"name", "Vertical"}, {"value", 1.0}});
    Step(60);  // one second
    EXPECT_EQ(Player("playerState"), kRun);
    EXPECT_FLOAT_EQ(Player("controllerMoveY").get<float>(), 1.0f);
    const double walked = PlayerZ() - start;
    EXPECT_GT(walked, 3.0);  // the keyboard walker builds up from 4 toward 8 units a second
    EXPECT_LT(walked, 8.0);

    Ok({{"cmd", "axis"}, {"name", "Vertical"}, {"clear", true}});
    Step(2);
    EXPECT_EQ(Player("playerState"), kIdle);
    Step(60);  // the walker's smoothed axis eases back to 0 meanwhile
    const double stopped = PlayerZ();
    Step(30);
    EXPECT_DOUBLE_EQ(PlayerZ(), stopped);
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace st::e2e
