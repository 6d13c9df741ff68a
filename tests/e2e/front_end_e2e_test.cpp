// From the title to the game through the built program: open an app's store page from the
// panel, switch the language, start, step to
// the fourth character, start again, and the game scene runs with that character's model in
// the chosen language; the player dies, the game-over panel leads back to the title; without one
// error line on the way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/driver_process.h"

namespace st::e2e {
namespace {

using nlohmann::json;

constexpr int kTopCenter = 1;  // ads::BannerPosition

class FrontEndE2E : public ::testing::Test {
protected:
    FrontEndE2E()
        : data_dir(std::filesystem::temp_directory_path() / ("front_end_e2e_" + std::to_string(::getpid()))),
          p({"--data-dir", data_dir.string()}) {}
    ~FrontEndE2E() override {
        std::error_code ignored;
        std::filesystem::remove_all(data_dir, ignored);
    }

    json Ok(const json& request) {
        json reply = p.Request(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    void Press(const std::string& path) { Ok({{"cmd", "press"}, {"path", path}}); }
    void Step(int frames) { Ok({{"cmd", "step"}, {"frames", frames}}); }
    bool Exists(const std::string& path) { return p.Request({{"cmd", "find"}, {"path", path}})["ok"] == true; }
    bool Active(const std::string& path) { return Ok({{"cmd", "find"}, {"path", path}})["active"] == true; }
    json Banners() { return Ok({{"cmd", "ad_screen"}})["banners"]; }

    std::filesystem::path data_dir;
    DriverProcess p;
};

TEST_F(FrontEndE2E, TitleToTheGameAsTheChosenCharacterAndBackToTheTitle) {
    ASSERT_TRUE(p.started());
    Ok({{"cmd", "load"}, {"scene", "TitleScene"}});
    Step(60);  // the ad service answers within a second
    ASSERT_EQ(Banners().size(), 1u);
    EXPECT_EQ(Banners()[0]["position"], kTopCenter);
    const std::string label = "Canvas/Language/LanguageButton/Label";
    EXPECT_EQ(Get(label, "Text", "text"), "English");
    EXPECT_EQ(Get("Canvas/SelectOther/App0/Title", "Text", "text"), "Town Cafe");

    // The panel's entry hands its store page to the opener (the driver's writes it to the log).
    Press("Canvas/SelectOther/App1");
    bool opened = false;
    const json early = Ok({{"cmd", "log"}, {"since", 0}})["lines"];
    for (const json& line : early)
        opened = opened || line["text"] == "address opener: https://example.com/apps/park-runner";
    EXPECT_TRUE(opened);

    Press("Canvas/Language/LanguageButton");
    EXPECT_EQ(Get(label, "Text", "text"), "日本語");
    Press("Canvas/StartButton");
    EXPECT_TRUE(Banners().empty());  // hidden before the select screen opens
    Step(2);
    ASSERT_TRUE(Exists("CharacterSelectManager"));
    Step(60);
    ASSERT_EQ(Banners().size(), 1u);  // the select screen's own
    EXPECT_TRUE(Active("Characters/Character1"));
    // The panel started in the language stored on the title.
    EXPECT_EQ(Get("Canvas/SelectOther/App0/Title", "Text", "text"), "タウンカフェ");

    Press("CanvasUI/ButtonNext");
    Press("CanvasUI/ButtonNext");
    EXPECT_TRUE(Active("Characters/Character3"));
    EXPECT_FALSE(Active("Characters/Character1"));
    Press("CanvasUI/ButtonStart");
    EXPECT_FALSE(Active("CanvasUI/ButtonStart"));
    EXPECT_TRUE(Active("CanvasNowLoading"));

    // The game scene loads on a worker thread in real time: wait up to two minutes of it.
    bool in_game = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!in_game && std::chrono::steady_clock::now() < deadline) {
        Step(5);
        in_game = Exists("PlayerGroup/Player");
        if (!in_game) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(in_game) << "the game scene never became active";
    Step(30);
    const std::string player = "PlayerGroup/Player";
    EXPECT_EQ(Get(player, "PlayerMoveController", "iSelectedCharacterNo"), 3);
    EXPECT_TRUE(Active(player + "/Models/Model3"));
    EXPECT_FALSE(Active(player + "/Models/Model1"));
    EXPECT_EQ(Get(player, "PlayerMoveController", "iLanguage"), 1);

    // Down to zero hit points, the game-over panel's title button, and the title again, still in
    // the language stored on it.
    Ok({{"cmd", "call"}, {"path", player}, {"component", "PlayerMoveController"}, {"op", "Damage"},
        {"args", {100000}}});
    Step(2);
    EXPECT_TRUE(Active("Canvases/CanvasGameOver"));
    Press("Canvases/CanvasGameOver/ButtonTitle");
    Step(2);
    ASSERT_TRUE(Exists("TitleManager")) << "the title did not come back";
    Step(2);
    EXPECT_EQ(Get(label, "Text", "text"), "日本語");
    EXPECT_EQ(Get("Canvas/SelectOther/App0/Title", "Text", "text"), "タウンカフェ");

    const json lines = Ok({{"cmd", "log"}, {"since", 0}})["lines"];
    for (const json& line : lines) EXPECT_FALSE(line["error"].get<bool>()) << line["text"];
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace st::e2e
