// Meeting a classmate through the built program on the game scene: once the students are
// seated, the player is set down a few steps from a seated student, walks up to it with the
// movement stick until the student's sensor makes it the target, presses X through the bound
// button and reads the student's information panel, reads it again in Japanese, and greets the
// student through the action menu's button: the student answers in its bubble and likes the
// player a little more.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/e2e/driver_process.h"

namespace st::e2e {
namespace {

using nlohmann::json;

constexpr int kSit = 3;
constexpr const char* kPlayer = "PlayerGroup/Player";
constexpr const char* kPmc = "PlayerMoveController";
constexpr const char* kPanel = "Canvases/CanvasPersonInfo";

class PersonInfoE2E : public ::testing::Test {
protected:
    PersonInfoE2E()
        : data_dir(std::filesystem::temp_directory_path() / ("person_info_e2e_" + std::to_string(::getpid()))),
          p({"--data-dir", data_dir.string(), "--fixed-dt", "0.05"}) {}
    ~PersonInfoE2E() override {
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
    void Set(const std::string& path, const std::string& component, const std::string& field, const json& value) {
        Ok({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}});
    }
    json Call(const std::string& op, const json& args = json::array()) {
        return Ok({{"cmd", "call"}, {"path", kPlayer}, {"component", kPmc}, {"op", op}, {"args", args}});
    }
    void Step(int frames) { Ok({{"cmd", "step"}, {"frames", frames}}); }
    std::string Label(const std::string& name) {
        return Get(std::string(kPanel) + "/Info/TextTargetPerson" + name, "Text", "text").get<std::string>();
    }
    void Press(const std::string& path) { Ok({{"cmd", "press"}, {"path", path}}); }

    // A seated student of the director's list, with room behind its back to walk up.
    std::string SeatedStudent() {
        for (const json& path : Get("Root/GameManager", "GameManager", "studentPersonList")) {
            const std::string s = path.get<std::string>();
            if (Get(s, "Person", "personState") == kSit && Get(s, "Person", "personPlace") == 0) return s;
        }
        return "";
    }

    std::filesystem::path data_dir;
    DriverProcess p;
};

TEST_F(PersonInfoE2E, WalkUpToASeatedStudentPressXAndReadItsPanelInBothLanguages) {
    ASSERT_TRUE(p.started());
    Ok({{"cmd", "load"}, {"scene", "GameScene"}});
    Ok({{"cmd", "advance"}, {"seconds", 100}});  // ten game minutes: everyone is seated
    const std::string student = SeatedStudent();
    ASSERT_FALSE(student.empty());
    const json seat = Ok({{"cmd", "find"}, {"path", student}})["position"];
    const double heading = Ok({{"cmd", "find"}, {"path", student}})["rotation"][1].get<double>() * M_PI / 180;

    // Three units behind the student's back, facing the way the player stands.
    const double bx = seat[0].get<double>() - 3 * std::sin(heading), bz = seat[2].get<double>() - 3 * std::cos(heading);
    Set(kPlayer, kPmc, "places", json::array({json::array({bx, seat[1].get<double>() + 0.05, bz})}));
    Call("GoPlace", {0});
    Step(2);
    EXPECT_TRUE(Get(kPlayer, kPmc, "targetPerson").is_null());

    // The stick pushed toward the student, in the player's own axes.
    const json at = Ok({{"cmd", "find"}, {"path", kPlayer}});
    const double yaw = at["rotation"][1].get<double>() * M_PI / 180;
    const double wx = seat[0].get<double>() - at["position"][0].get<double>();
    const double wz = seat[2].get<double>() - at["position"][2].get<double>();
    const double len = std::hypot(wx, wz);
    const double lx = (wx * std::cos(yaw) - wz * std::sin(yaw)) / len, lz = (wx * std::sin(yaw) + wz * std::cos(yaw)) / len;
    Ok({{"cmd", "axis"}, {"name", "Horizontal"}, {"value", lx * 0.6}});
    Ok({{"cmd", "axis"}, {"name", "Vertical"}, {"value", lz * 0.6}});
    json target;
    for (int i = 0; i < 60 && target.is_null(); ++i) {
        Step(2);
        target = Get(kPlayer, kPmc, "targetPerson");
    }
    Ok({{"cmd", "axis"}, {"name", "Horizontal"}, {"clear", true}});
    Ok({{"cmd", "axis"}, {"name", "Vertical"}, {"clear", true}});
    ASSERT_EQ(target, student) << "the player walked to " << Ok({{"cmd", "find"}, {"path", kPlayer}})["position"];
    Step(2);

    EXPECT_EQ(Ok({{"cmd", "find"}, {"path", kPanel}})["activeSelf"], false);
    Press("Canvases/CanvasUI/ButtonX");
    EXPECT_EQ(Ok({{"cmd", "find"}, {"path", kPanel}})["activeSelf"], true);
    const std::string nameEN = Get(student, "Person", "personNameEN").get<std::string>();
    const std::string nameJP = Get(student, "Person", "personNameJP").get<std::string>();
    const int no = Get(student, "Person", "iNo").get<int>();
    const int toilet = Get(student, "Person", "iToilet").get<int>();
    EXPECT_EQ(Label("Info"), "Information");
    EXPECT_EQ(Label("Name"), "Name:" + nameEN);
    EXPECT_EQ(Label("No"), "NO:" + std::to_string(no));
    EXPECT_EQ(Label("Hp"), "HP:" + std::to_string(Get(student, "Person", "iHP").get<int>()));
    EXPECT_EQ(Label("Money"), "Money:" + std::to_string(Get(student, "Person", "iMoney").get<int>()));
    EXPECT_EQ(Label("Toilet").rfind("Toilet:", 0), 0u);
    EXPECT_NEAR(std::stoi(Label("Toilet").substr(7)), toilet / 1000, 1);  // the need grows while seated
    EXPECT_EQ(Label("Friendship"), "Friendship:" + std::to_string(Get(student, "Person", "iFriendShip").get<int>()));
    EXPECT_EQ(Label("Relationship"), "Relationship:" + Get(student, "Person", "strRelationShip").get<std::string>());

    // Closed by its button, opened again in Japanese.
    Press(std::string(kPanel) + "/Info/ButtonClose");
    EXPECT_EQ(Ok({{"cmd", "find"}, {"path", kPanel}})["activeSelf"], false);
    Set(kPlayer, kPmc, "iLanguage", 1);
    Press("Canvases/CanvasUI/ButtonX");
    EXPECT_EQ(Ok({{"cmd", "find"}, {"path", kPanel}})["activeSelf"], true);
    EXPECT_EQ(Label("Info"), "情報");
    EXPECT_EQ(Label("Name"), "名前:" + nameJP);
    EXPECT_EQ(Label("No"), "NO:" + std::to_string(no));
    EXPECT_EQ(Label("Money").rfind("お金:", 0), 0u);
    EXPECT_EQ(Label("Toilet").rfind("トイレ:", 0), 0u);
    EXPECT_EQ(Label("Friendship").rfind("友好度:", 0), 0u);
    EXPECT_EQ(Label("Relationship").rfind("交際:", 0), 0u);

    // Greeting through the menu: the student accepts, says hello and its friendship grows.
    const int friendship = Get(student, "Person", "iFriendShip").get<int>();
    Press(std::string(kPanel) + "/PersonActionMenu/Action0");
    EXPECT_EQ(Get(student, "Person", "iFriendShip").get<int>(), friendship + 1);
    const json bubble = Get(student, "Person", "textPersonMessage");
    ASSERT_TRUE(bubble.is_string());
    EXPECT_EQ(Get(bubble.get<std::string>(), "Text", "text"), "こんにちは");
    const json log = Ok({{"cmd", "log"}, {"since", 0}});
    bool answered = false;
    for (const json& line : log["lines"]) answered = answered || line["text"] == "対人アクション: 結果:1";
    EXPECT_TRUE(answered) << "the player's log of the answer";
    for (const json& line : log["lines"]) EXPECT_NE(line["error"], true) << line["text"];
    Ok({{"cmd", "quit"}});
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace st::e2e
