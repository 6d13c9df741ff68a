// The game scene through the built program: teleports to places of three kinds, the player
// falls, watches the local provider's rewarded ad and plays on, saves, and finds the progress
// again when the program starts anew on the same data directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/driver_process.h"

namespace st::e2e {
namespace {

using nlohmann::json;

const std::string kGm = "Root/GameManager";
const std::string kPlayer = "PlayerGroup/Player";

// Holds the driven program by pointer, so that one test can run it twice on the same data
// directory. Ok and the helpers built on it dereference p, which is null until Start has run.
class PlacesE2E : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // saved progress.
    PlacesE2E() : data_dir(std::filesystem::temp_directory_path() / ("places_e2e_" + std::to_string(::getpid()))) {}
    ~PlacesE2E() override {
        // With an error_code the removal reports failure instead of throwing, which would end the
        // process from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(data_dir, ignored);
    }
    // A second call builds the new process before the assignment destroys the old one, so the test
    // must have ended the earlier program with quit and Finish before it calls this again.
    void Start() {
        p = std::make_unique<DriverProcess>(std::vector<std::string>{"--data-dir", data_dir.string(), "--fixed-dt", "0.05"});
        ASSERT_TRUE(p->started());
        Ok({{"cmd", "load"}, {"scene", "GameScene"}});
        Ok({{"cmd", "step"}, {"frames", 1}});
    }
    // A refused request is recorded as a failure with both texts, but the reply is still returned
    // and the test goes on.
    json Ok(const json& request) {
        json reply = p->Request(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    void Set(const std::string& path, const std::string& component, const std::string& field, const json& value) {
        Ok({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}});
    }
    json Call(const std::string& path, const std::string& component, const std::string& op, json args = json::array()) {
        return Ok({{"cmd", "call"}, {"path", path}, {"component", component}, {"op", op}, {"args", args}});
    }
    // Works in two steps: the GameManager field gives the path of an object, and find then tells
    // whether that object is active. A field without a path fails in the conversion to string.
    bool Active(const std::string& gm_field) {
        const json path = Get(kGm, "GameManager", gm_field);
        return Ok({{"cmd", "find"}, {"path", path.get<std::string>()}})["active"].get<bool>();
    }
    struct World {
        bool inside, outside, walk, inner;
    };
    // The four flags are read by separate requests with no step between them, so they describe the
    // same frame.
    World Now() { return {Active("schoolInternal"), Active("schoolOutside"), Active("mainCamera"), Active("mainCameraInner")}; }
    // The heading is compared as a plain number of degrees with no wrapping, so it must be given
    // in the form the program reports: 270, not -90.
    void ExpectAt(const json& want, double heading) {
        const json found = Ok({{"cmd", "find"}, {"path", kPlayer}});
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(found["position"][k].get<double>(), want[k].get<double>(), 1e-3);
        EXPECT_NEAR(found["rotation"][1].get<double>(), heading, 1e-2);
    }

    std::filesystem::path data_dir;
    std::unique_ptr<DriverProcess> p;
};

TEST_F(PlacesE2E, TeleportFallContinueThroughTheAdSaveAndFindTheProgressAfterARestart) {
    Start();
    // Places of three kinds: the school's inside, the outside, and the sushi shop (no switch).
    Call(kGm, "GameManager", "GoPlace", {0});
    ExpectAt({5.84526, 4.29231, -6.837548}, 180);
    World w = Now();
    // Going inside leaves the outside active as well; what changes is the camera, from mainCamera
    // to mainCameraInner.
    EXPECT_TRUE(w.inside && w.outside && !w.walk && w.inner);
    Ok({{"cmd", "step"}, {"frames", 10}});
    Call(kGm, "GameManager", "GoPlace", {19});
    ExpectAt({-75, 0, 151.5}, 270);
    w = Now();
    EXPECT_TRUE(!w.inside && w.outside && w.walk && !w.inner);
    // Going back inside first makes the next check telling: after place 22 the flags must still be
    // those of place 0, whereas place 19 would have left inside off and walk on.
    Call(kGm, "GameManager", "GoPlace", {0});
    Call(kGm, "GameManager", "GoPlace", {22});
    ExpectAt({11.23, 0.1, 58}, 270);
    w = Now();
    EXPECT_TRUE(w.inside && w.outside && !w.walk && w.inner) << "the sushi shop leaves the world as it was";
    Call(kGm, "GameManager", "GoPlace", {19});

    // Down from its own Damage: the game-over panel comes up.
    Ok({{"cmd", "advance"}, {"seconds", 3}});  // the rewarded ad loads
    // No frame is stepped between this call and the checks, so the hit points and both canvases
    // must change within Damage itself.
    Call(kPlayer, "PlayerMoveController", "Damage", {100});
    EXPECT_EQ(Get(kPlayer, "PlayerMoveController", "iHp"), 0);
    EXPECT_TRUE(Active("canvasGameOver"));
    EXPECT_FALSE(Active("canvasUI"));

    // Continue through service A's rewarded ad, watched to its end on the full-screen video.
    Ok({{"cmd", "press"}, {"path", "Canvases/CanvasGameOver/ButtonContinue"}});
    // Two frames of 0.05 s give the video time to appear before the screen is asked about it.
    Ok({{"cmd", "step"}, {"frames", 2}});
    const json screen = Ok({{"cmd", "ad_screen"}});
    ASSERT_TRUE(screen["video"].is_object()) << screen.dump();
    EXPECT_EQ(screen["video"]["service"], "a");
    EXPECT_TRUE(Active("canvasGameOver")) << "the game waits for the ad";
    // Sixteen seconds carry the clock past the end of the video. Only then may the hit points be
    // back at 100 and the canvases swapped again.
    Ok({{"cmd", "advance"}, {"seconds", 16}});
    EXPECT_TRUE(Ok({{"cmd", "ad_screen"}})["video"].is_null());
    EXPECT_EQ(Get(kPlayer, "PlayerMoveController", "iHp"), 100);
    EXPECT_TRUE(Active("canvasUI"));
    EXPECT_FALSE(Active("canvasGameOver"));

    // Save through the menu's button.
    Set(kPlayer, "PlayerMoveController", "iMoney", 4321);
    // The three saved numbers differ from one another, so values restored into the wrong fields
    // would show after the restart.
    Set(kPlayer, "PlayerMoveController", "iLevel", 3);
    Set(kPlayer, "PlayerMoveController", "iFelldownEnemyCount", 2);
    // The menu is opened first, as its save button is then pressed by path like a player's click.
    Call(kGm, "GameManager", "ShowCanvasMenu");
    Ok({{"cmd", "press"}, {"path", "Canvases/CanvasMenu/Window/Settings/ButtonSave"}});
    Ok({{"cmd", "quit"}});
    // Waiting for the exit here makes sure the first program is done with the data directory
    // before the second one reads it.
    EXPECT_EQ(p->Finish(), 0);

    Start();
    EXPECT_EQ(Get(kPlayer, "PlayerMoveController", "iMoney"), 4321);
    EXPECT_EQ(Get(kPlayer, "PlayerMoveController", "iLevel"), 3);
    EXPECT_EQ(Get(kPlayer, "PlayerMoveController", "iFelldownEnemyCount"), 2);
    // The test never sets iHp by hand; 100 is the value the rewarded ad left before the save.
    EXPECT_EQ(Get(kPlayer, "PlayerMoveController", "iHp"), 100);
    Ok({{"cmd", "quit"}});
    EXPECT_EQ(p->Finish(), 0);
}

}  // namespace
}  // namespace st::e2e
