// Props and the demonstration scenes through the built program: a click on a classroom door of
// the game scene, made with the pointer over its collider through the camera's ray, swings it
// open; every key of the three scene switchers opens its scene without an error line; and a
// screenshot of a showcase on a virtual display shows the building, the character and the label.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/e2e/driver_process.h"

extern char** environ;

namespace st::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PropsE2E : public ::testing::Test {
protected:
    PropsE2E()
        : data_dir(fs::temp_directory_path() / ("props_e2e_" + std::to_string(::getpid()))),
          p({"--data-dir", data_dir.string(), "--fixed-dt", "0.05"}) {}
    ~PropsE2E() override {
        std::error_code ignored;
        fs::remove_all(data_dir, ignored);
    }
    json Ok(const json& request) {
        json reply = p.Request(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    void Step(int frames) { Ok({{"cmd", "step"}, {"frames", frames}}); }
    // The log lines from index `since` on; `next` gets the index after them.
    std::vector<json> Log(long long since, long long* next = nullptr) {
        json reply = Ok({{"cmd", "log"}, {"since", since}});
        if (next) *next = reply["next"].get<long long>();
        return reply["lines"].get<std::vector<json>>();
    }
    static std::string Errors(const std::vector<json>& lines) {
        std::string out;
        for (const json& l : lines)
            if (l["error"].get<bool>()) out += l["text"].get<std::string>() + "\n";
        return out;
    }

    fs::path data_dir;
    DriverProcess p;
};

TEST_F(PropsE2E, AClickOnAClassroomDoorThroughTheCameraSwingsItOpen) {
    ASSERT_TRUE(p.started());
    Ok({{"cmd", "load"}, {"scene", "GameScene"}});
    Step(2);
    long long since = 0;
    Log(0, &since);
    const std::string door = "World/Town/schoolInternal/Doors1F/corridorSouthWDoor2";  // room 1-1's door
    Ok({{"cmd", "activate"}, {"path", "World/Town/schoolInternal"}, {"active", true}});  // as inside the school
    // The player in the corridor looking east, the door 3.2 units away on the south wall; the
    // camera behind the player sees the door's far half through its opening.
    Ok({{"cmd", "place"}, {"path", "PlayerGroup/Player"}, {"position", {13.5, 0.05, -1.5}}, {"rotation", {0, 90, 0}}});
    Step(20);
    const json at = Ok({{"cmd", "find"}, {"path", door}});
    EXPECT_NEAR(at["rotation"][1].get<double>(), 0.0, 1e-3) << "shut at the start";
    const json pixel = Ok({{"cmd", "project"}, {"point", {16.9, 1.3, -3.14}}});
    ASSERT_TRUE(pixel["x"].is_number()) << pixel.dump();
    const double x = pixel["x"].get<double>(), y = pixel["y"].get<double>();
    Ok({{"cmd", "pointer"}, {"phase", "move"}, {"x", x}, {"y", y}});
    Step(1);
    EXPECT_EQ(Ok({{"cmd", "get"}, {"path", door}, {"component", "FlipOpenClose"}, {"field", "open"}})["value"], false)
        << "the pointer over the door alone does nothing";
    Ok({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
    Step(1);
    Ok({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}});
    Step(20);  // a second: the swing takes half of it
    EXPECT_EQ(Ok({{"cmd", "get"}, {"path", door}, {"component", "FlipOpenClose"}, {"field", "open"}})["value"], true);
    const json swung = Ok({{"cmd", "find"}, {"path", door}});
    EXPECT_NEAR(swung["rotation"][1].get<double>(), 95.0, 0.5) << swung.dump();
    EXPECT_LT(swung["position"][2].get<double>(), -3.5) << "swung into the classroom";
    const std::vector<json> lines = Log(since);
    int opened = 0;
    for (const json& l : lines) opened += l["text"] == "you are opening the door";
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Errors(lines), "");
}

TEST_F(PropsE2E, EverySwitcherKeyOpensItsSceneWithoutAnErrorLine) {
    ASSERT_TRUE(p.started());
    struct Family {
        const char* home;
        std::vector<const char*> scenes;
    };
    const Family families[] = {
        {"Structure 01",
         {"Structure 01", "Structure 02", "Structure 03", "Structure 04", "Structure 05",
          "Props Furniture and Textures Demo"}},
        {"Structure_01",
         {"Structure_01", "Structure_02", "Structure_03", "Structure_04", "Structure_05", "Structure_06",
          "Props Furniture Showcase"}},
        {"Demo 1 Structure 1",
         {"Demo 1 Structure 1", "Demo 2 Structure 2", "Demo 3 Structure 3", "Demo 4 Structure 4",
          "Demo 5 Structure 5", "Props Furniture and Textures Demo"}},
    };
    long long since = 0;
    for (const Family& f : families) {
        for (std::size_t i = 0; i < f.scenes.size(); ++i) {
            Ok({{"cmd", "load"}, {"scene", f.home}});
            Step(1);
            const std::string key = std::to_string(i + 1);
            Ok({{"cmd", "key"}, {"key", key}, {"phase", "down"}});
            Step(1);
            Ok({{"cmd", "key"}, {"key", key}, {"phase", "up"}});
            Step(2);
            const json label = Ok({{"cmd", "get"}, {"path", "Help/Panel/Line"}, {"component", "Text"}, {"field", "text"}});
            const std::string text = label["value"].get<std::string>();
            EXPECT_EQ(text.substr(0, text.find('\n')), f.scenes[i]) << f.home << " key " << key;
            EXPECT_EQ(Errors(Log(since, &since)), "") << f.home << " key " << key;
        }
    }
}

// --screenshot of a showcase on a display (tests/engine/render/run_with_display.sh); skipped
// where no OpenGL 3.3 context can be made.
TEST(PropsScreenshotE2E, AShowcaseShowsItsBuildingCharacterAndLabel) {
    const fs::path dir = fs::path(ST_BINARY_DIR) / "e2e_props_screenshot";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "structure.png", err = dir / "stderr.txt";
    std::vector<std::string> args = {std::string(ST_SOURCE_DIR) + "/tests/engine/render/run_with_display.sh",
                                     ProgramPath(), "--screenshot", png.string(), "--frames", "10",
                                     "--scene", "Structure 01"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    std::stringstream err_text;
    err_text << std::ifstream(err).rdbuf();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != 0 && err_text.str().find("OpenGL 3.3 context") != std::string::npos) GTEST_SKIP() << err_text.str();
    ASSERT_EQ(code, 0) << err_text.str();

    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    int character = 0, label_panel = 0, sky = 0, colours = 0;
    std::vector<bool> seen(4096);
    for (int y = 0; y < h; y += 2) {
        for (int x = 0; x < w; x += 2) {
            const unsigned char* c = data + (std::size_t(y) * w + x) * 4;
            character += c[0] > 150 && c[1] < 110 && c[2] > 70 && c[2] < 150;  // the pink top
            // The help panel: 380 x 70 at (10, 10), dark grey over the sky, with white lines.
            if (x >= 12 && x < 388 && y >= 12 && y < 78) label_panel += c[0] < 100 && c[2] < 110 && std::abs(c[0] - c[1]) < 15;
            sky += c[2] > 170 && c[2] > c[0] + 30;
            const int bucket = (c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4);
            if (!seen[bucket]) seen[bucket] = true, ++colours;
        }
    }
    stbi_image_free(data);
    EXPECT_GT(character, 40) << "the character stands in view";
    EXPECT_GT(label_panel, 4000) << "the help panel (of 6200 sampled points)";
    EXPECT_GT(sky, 3000);
    EXPECT_GT(colours, 40) << "a picture, not a few flat areas";
}

}  // namespace
}  // namespace st::e2e
