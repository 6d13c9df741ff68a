// Screenshots of the built program on a virtual display (Xvfb with Mesa, through the render
// tests' run_with_display.sh): --screenshot renders the RenderTest scene and the picture shows
// the scene and the HUD label where its layout puts it; the driver's screenshot command works
// with a display and answers with an error without one. Runs without any OpenGL 3.3 context
// (no Xvfb, no driver) are skipped.
#include <set>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "tests/e2e/program_run.h"

namespace st::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kNoContext = "OpenGL 3.3 context";

fs::path WorkDir(const std::string& name) {
    const fs::path dir = fs::path(ST_BINARY_DIR) / "e2e_screenshot" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The program on a display: the current one, or a private Xvfb.
ProgramRun RunOnDisplay(const fs::path& dir, const std::vector<std::string>& args, const std::string& input = "") {
    std::vector<std::string> argv = {std::string(ST_SOURCE_DIR) + "/tests/engine/render/run_with_display.sh",
                                     ProgramPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(dir, argv, input);
}

// The program with a video driver that cannot exist: there is no display for it.
ProgramRun RunWithoutDisplay(const fs::path& dir, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/usr/bin/env", "SDL_VIDEODRIVER=no-such-video-driver", ProgramPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(dir, argv);
}

// The driver's replies of a run: the layouts and screenshots it answered with, the first
// request it refused, or why the run is skipped (no OpenGL context on this machine).
struct Replies {
    std::string skip;
    std::string refused;
    std::vector<json> layouts, shots;
};

Replies ReadReplies(const std::string& out) {
    Replies r;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const json reply = json::parse(line);
        if (reply["ok"] != true) {
            const std::string error = reply.value("error", std::string());
            if (error.find(kNoContext) != std::string::npos) {
                r.skip = error;
                return r;
            }
            if (r.refused.empty()) r.refused = reply.dump();
            continue;
        }
        if (reply.contains("rects")) r.layouts.push_back(reply);
        if (reply.contains("drawCalls")) r.shots.push_back(reply);
    }
    return r;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

bool LoadPng(const fs::path& path, Picture& picture) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (data == nullptr) return false;
    picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return true;
}

bool Near(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

bool White(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

// The HUD label of RenderTest.json: anchored top left at (24, 24) units, 360 x 72, on a
// 1280 x 590 reference resolution, which the screenshot's drawable matches (scale 1).
constexpr int kLabelX = 24, kLabelY = 24, kLabelW = 360, kLabelH = 72;
constexpr int kPanel[3] = {26, 26, 128};  // (0.1, 0.1, 0.5)

TEST(ScreenshotE2E, RenderTestShowsTheSceneAndTheLabelWhereTheLayoutPutsIt) {
    const fs::path dir = WorkDir("cli");
    const fs::path png = dir / "render_test.png";
    const ProgramRun run = RunOnDisplay(dir, {"--screenshot", png.string(), "--frames", "10", "--scene", "RenderTest"});
    if (run.exit_code != 0 && run.err.find(kNoContext) != std::string::npos) GTEST_SKIP() << run.err;
    ASSERT_EQ(run.exit_code, 0) << run.err;
    Picture p;
    ASSERT_TRUE(LoadPng(png, p)) << stbi_failure_reason();
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 590);

    // Not blank: many colours, and the sky, the ground and the red box all show.
    int sky = 0, ground = 0, red = 0;
    for (int y = 0; y < p.height; y += 2) {
        for (int x = 0; x < p.width; x += 2) {
            const unsigned char* c = p.At(x, y);
            sky += c[2] > 170 && c[2] > c[0] + 40;
            ground += c[1] > c[0] && c[1] > c[2] && c[1] > 60 && c[1] < 170;
            red += c[0] > 120 && c[1] < 70 && c[2] < 70;
        }
    }
    EXPECT_GT(sky, 5000);
    EXPECT_GT(ground, 5000);
    EXPECT_GT(red, 300);

    // The label's panel fills its rect: inside at the corners, not just outside them.
    for (const auto& [x, y] : {std::pair{kLabelX + 3, kLabelY + 3}, {kLabelX + kLabelW - 4, kLabelY + 3},
                               {kLabelX + 3, kLabelY + kLabelH - 4}, {kLabelX + kLabelW - 4, kLabelY + kLabelH - 4}}) {
        EXPECT_TRUE(Near(p.At(x, y), kPanel[0], kPanel[1], kPanel[2], 6)) << "inside the panel at " << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{kLabelX - 4, kLabelY + 30}, {kLabelX + kLabelW + 3, kLabelY + 30},
                               {kLabelX + 100, kLabelY - 4}, {kLabelX + 100, kLabelY + kLabelH + 3}}) {
        EXPECT_FALSE(Near(p.At(x, y), kPanel[0], kPanel[1], kPanel[2], 20)) << "outside the panel at " << x << "," << y;
    }
    // Its white text sits inside the panel, centred both ways.
    int ink = 0, x0 = p.width, x1 = 0, y0 = p.height, y1 = 0;
    for (int y = kLabelY - 10; y < kLabelY + kLabelH + 10; ++y) {
        for (int x = kLabelX - 10; x < kLabelX + kLabelW + 10; ++x) {
            if (!White(p.At(x, y))) continue;
            ++ink;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    ASSERT_GT(ink, 150) << "the label's glyphs are drawn";
    EXPECT_GE(x0, kLabelX);
    EXPECT_LT(x1, kLabelX + kLabelW);
    EXPECT_GE(y0, kLabelY);
    EXPECT_LT(y1, kLabelY + kLabelH);
    EXPECT_NEAR((x0 + x1) / 2.0, kLabelX + kLabelW / 2.0, 8.0);
    EXPECT_NEAR((y0 + y1) / 2.0, kLabelY + kLabelH / 2.0, 8.0);
    EXPECT_GT(x1 - x0, 150) << "a line of text, not a dot";
}

TEST(ScreenshotE2E, DriverTakesScreenshotsOfTheCurrentScene) {
    const fs::path dir = WorkDir("driver");
    const fs::path png = dir / "driver.png";
    const std::string requests = json{{"cmd", "load"}, {"scene", "RenderTest"}}.dump() + "\n" +
                                 json{{"cmd", "step"}, {"frames", 3}}.dump() + "\n" +
                                 json{{"cmd", "screenshot"}, {"file", png.string()}}.dump() + "\n" +
                                 json{{"cmd", "screenshot"}}.dump() + "\n" +
                                 json{{"cmd", "screenshot"}, {"file", (dir / "phone.png").string()}, {"width", 800},
                                      {"height", 600}}.dump() + "\n" +
                                 json{{"cmd", "screenshot"}, {"file", (dir / "tiny.png").string()}, {"width", 10},
                                      {"height", 600}}.dump() + "\n" +
                                 json{{"cmd", "quit"}}.dump() + "\n";
    const ProgramRun run = RunOnDisplay(dir, {"--drive"}, requests);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::vector<json> replies;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) replies.push_back(json::parse(line));
    ASSERT_EQ(replies.size(), 7u) << run.out;
    const json& shot = replies[2];
    if (shot["ok"] == false && shot["error"].get<std::string>().find(kNoContext) != std::string::npos) {
        GTEST_SKIP() << shot["error"];
    }
    ASSERT_EQ(shot["ok"], true) << shot;
    EXPECT_EQ(shot["width"], 1280);
    EXPECT_EQ(shot["height"], 590);
    EXPECT_GT(shot["drawCalls"].get<int>(), 2);
    Picture p;
    ASSERT_TRUE(LoadPng(png, p));
    EXPECT_TRUE(Near(p.At(kLabelX + 3, kLabelY + 3), kPanel[0], kPanel[1], kPanel[2], 6));
    EXPECT_EQ(replies[3]["ok"], false);
    EXPECT_NE(replies[3]["error"].get<std::string>().find("\"file\""), std::string::npos);
    // Another size: a window of that size, and the picture the UI laid out for it.
    ASSERT_EQ(replies[4]["ok"], true) << replies[4];
    EXPECT_EQ(replies[4]["width"], 800);
    EXPECT_EQ(replies[4]["height"], 600);
    Picture phone;
    ASSERT_TRUE(LoadPng(dir / "phone.png", phone));
    EXPECT_EQ(phone.width, 800);
    EXPECT_EQ(phone.height, 600);
    EXPECT_EQ(replies[5]["ok"], false);
    EXPECT_NE(replies[5]["error"].get<std::string>().find("\"width\" must be 64"), std::string::npos) << replies[5];
    EXPECT_FALSE(fs::exists(dir / "tiny.png"));
}

TEST(ScreenshotE2E, DriverAnswersWithAnErrorWhenNoContextCanBeMade) {
    DriverProcess p({}, {"SDL_VIDEODRIVER=no-such-video-driver"});
    ASSERT_TRUE(p.started());
    ASSERT_EQ(p.Request({{"cmd", "load"}, {"scene", "RenderTest"}})["ok"], true);
    for (int i = 0; i < 2; ++i) {
        const json reply = p.Request({{"cmd", "screenshot"}, {"file", "/tmp/never-written.png"}});
        EXPECT_EQ(reply["ok"], false);
        EXPECT_NE(reply["error"].get<std::string>().find(kNoContext), std::string::npos) << reply;
    }
    EXPECT_EQ(p.Request({{"cmd", "step"}, {"frames", 2}})["ok"], true) << "the driver goes on";
    EXPECT_EQ(p.Request({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

TEST(ScreenshotE2E, WindowAndScreenshotWithoutAnyDisplayFailClearly) {
    const fs::path dir = WorkDir("nodisplay");
    const fs::path png = dir / "never.png";
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--scene", "RenderTest", "--frames", "5"}, "cannot open the game window"},
        {{"--screenshot", png.string(), "--scene", "RenderTest"}, kNoContext},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunWithoutDisplay(dir, c.args);
        EXPECT_EQ(run.exit_code, 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(png));
    EXPECT_EQ(RunWithoutDisplay(dir, {"--headless", "--scene", "RenderTest", "--frames", "5"}).exit_code, 0)
        << "the headless runner needs no display";
}

// As on a server or in a container: no display server of any kind and no driver asked for.
// SDL would fall back to its offscreen driver and the game would run unseen; it must say why it
// cannot open its window and stop, quickly.
TEST(ScreenshotE2E, WindowModeWithoutADisplayServerExitsWithTheReason) {
    if (fs::exists("/dev/dri/card0")) GTEST_SKIP() << "a console screen may be driven here";
    const fs::path dir = WorkDir("nodisplayserver");
    const auto started = std::chrono::steady_clock::now();
    const ProgramRun run = RunCommand(
        dir, {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", ProgramPath()}, "", 30);
    EXPECT_EQ(run.exit_code, 1) << "-1 means it was still running after 30 s\n" << run.err;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_NE(run.err.find("cannot open the game window: no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST(ScreenshotE2E, WindowModeRunsTheSceneAndEndsCleanly) {
    const fs::path dir = WorkDir("window");
    const ProgramRun run = RunOnDisplay(dir, {"--scene", "RenderTest", "--frames", "20"});
    if (run.exit_code != 0 && run.err.find("cannot open the game window") != std::string::npos) GTEST_SKIP() << run.err;
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("window closed after 20 frames"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace st::e2e

namespace st::e2e {
namespace {

TEST(ScreenshotE2E, GameSceneShowsTheTownUnderItsMainPanel) {
    const fs::path dir = WorkDir("game");
    const fs::path png = dir / "game_scene.png";
    const ProgramRun run = RunOnDisplay(dir, {"--screenshot", png.string(), "--frames", "10", "--scene", "GameScene"});
    if (run.exit_code != 0 && run.err.find(kNoContext) != std::string::npos) GTEST_SKIP() << run.err;
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    Picture p;
    ASSERT_TRUE(LoadPng(png, p)) << stbi_failure_reason();
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 590);
    // Not blank: the sky above and a varied town below.
    int sky = 0;
    std::set<int> colours;
    for (int y = 0; y < p.height; y += 3) {
        for (int x = 0; x < p.width; x += 3) {
            const unsigned char* c = p.At(x, y);
            sky += y < 100 && c[2] > 170 && c[2] > c[0] + 40;
            colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
        }
    }
    EXPECT_GT(sky, 500);
    EXPECT_GT(colours.size(), 200u);
    // The clock sits in a dark panel at the top centre, with light digits in it.
    int dark = 0, light = 0;
    for (int y = 14; y < 58; ++y) {
        for (int x = 575; x < 705; ++x) {
            const unsigned char* c = p.At(x, y);
            dark += c[0] < 90 && c[1] < 90 && c[2] < 110;
            light += White(c);
        }
    }
    EXPECT_GT(dark, 2000);
    EXPECT_GT(light, 100);
}

}  // namespace
}  // namespace st::e2e

namespace st::e2e {
namespace {

// No rectangle of the driver's layout leaves the screen and no text needs more room than its
// rectangle; returns the texts seen.
int ExpectLaidOutOnTheScreen(const json& layout, const std::string& at) {
    const double w = layout["width"].get<double>(), h = layout["height"].get<double>();
    int texts = 0;
    for (const json& r : layout["rects"]) {
        const double x = r["rect"][0], y = r["rect"][1], rw = r["rect"][2], rh = r["rect"][3];
        EXPECT_TRUE(x >= -0.5 && y >= -0.5 && x + rw <= w + 0.5 && y + rh <= h + 0.5)
            << r["path"] << " leaves the screen: " << r["rect"] << " (" << at << ")";
        if (!r.contains("needs")) continue;
        ++texts;
        EXPECT_LE(r["needs"][0].get<double>(), rw + 0.5) << r["path"] << " '" << r["text"] << "' (" << at << ")";
        EXPECT_LE(r["needs"][1].get<double>(), rh + 0.5) << r["path"] << " '" << r["text"] << "' (" << at << ")";
    }
    return texts;
}

// Where the game scene's file puts the player at the start.
json PlayerStart() {
    std::ifstream in(std::string(ST_SOURCE_DIR) + "/assets/scenes/GameScene.json");
    const json scene = json::parse(in, nullptr, false);
    if (scene.is_discarded()) return nullptr;
    for (const json& o : scene["objects"]) {
        if (o.value("name", "") != "PlayerGroup") continue;
        for (const json& c : o.value("children", json::array()))
            if (c.value("name", "") == "Player" && c.contains("position")) return c["position"];
    }
    return nullptr;
}

// The game scene at the window sizes the game must fit, in both languages: in the driver's
// layout no rectangle of any panel leaves the screen and no label needs more room than its
// rectangle; the screenshots have the size and show the panels where the layout puts them
// (the menu's Close button is light inside its rectangle and sits on the dark window). The
// information panel is opened the player's way: a student set down before the player, the X
// button; afterwards it shows that student in the current language at every size.
TEST(ScreenshotE2E, EveryPanelFitsTheScreenAtEverySizeInBothLanguages) {
    const fs::path dir = WorkDir("sizes");
    const int sizes[][2] = {{800, 600}, {1280, 590}, {1920, 1080}, {2400, 1080}};
    const auto gm = [](const char* op, bool on) {
        return json{{"cmd", "call"}, {"path", "Root/GameManager"}, {"component", "GameManager"}, {"op", op}, {"args", {on}}};
    };
    const auto player = [](const char* op) {
        return json{{"cmd", "call"}, {"path", "PlayerGroup/Player"}, {"component", "PlayerMoveController"}, {"op", op}};
    };
    const struct {
        const char* name;
        json open, close;
    } panels[] = {
        {"main panel", nullptr, nullptr},
        {"menu", gm("DisplayCanvasMenu", true), gm("DisplayCanvasMenu", false)},
        {"command menu", gm("DisplayCanvasCommandMenu", true), gm("DisplayCanvasCommandMenu", false)},
        {"game over", gm("DisplayCanvasGameOver", true), gm("DisplayCanvasGameOver", false)},
        {"restaurant", gm("DisplayCanvasBuyRestrant", true), gm("DisplayCanvasBuyRestrant", false)},
        {"vending machine", gm("DisplayCanvasVendingMachine", true), gm("DisplayCanvasVendingMachine", false)},
        {"information panel", player("ShowPersonInfo"), player("ClosePersonInfo")},
    };
    const json start = PlayerStart();
    ASSERT_TRUE(start.is_array() && start.size() == 3) << "no player in GameScene.json";
    const json before = {start[0], start[1], start[2].get<double>() - 1.2};  // within the student's sensor
    std::string requests;
    const auto add = [&](const json& r) { requests += r.dump() + "\n"; };
    struct Layout {
        std::string where;
        int language = 0;
        bool information = false;  // the information panel is open
    };
    std::vector<Layout> where;  // what each layout reply shows
    add({{"cmd", "load"}, {"scene", "GameScene"}});
    add({{"cmd", "step"}, {"frames", 10}});
    add({{"cmd", "transform"}, {"path", "Persons/Students/Student0"}, {"position", before}});
    add({{"cmd", "step"}, {"frames", 3}});
    add({{"cmd", "press"}, {"path", "Canvases/CanvasUI/ButtonX"}});
    add({{"cmd", "layout"}});
    where.push_back({"after pressing X before a student", 0, true});
    add(player("ClosePersonInfo"));
    std::vector<fs::path> menu_shots;
    for (int language = 0; language < 2; ++language) {
        if (language == 1) add(player("ChangeLanguage"));
        for (const auto& size : sizes) {
            add({{"cmd", "screen"}, {"width", size[0]}, {"height", size[1]}});
            const std::string at = std::to_string(size[0]) + "x" + std::to_string(size[1]);
            for (const auto& panel : panels) {
                if (!panel.open.is_null()) add(panel.open);
                add({{"cmd", "step"}, {"frames", 1}});
                add({{"cmd", "layout"}});
                const bool information = std::string(panel.name) == "information panel";
                where.push_back({at + " language " + std::to_string(language) + " " + panel.name, language, information});
                if (language == 0 && std::string(panel.name) == "menu") {
                    menu_shots.push_back(dir / ("menu-" + at + ".png"));
                    add({{"cmd", "screenshot"}, {"file", menu_shots.back().string()}, {"width", size[0]}, {"height", size[1]}});
                    add({{"cmd", "layout"}});
                    where.push_back({"after the screenshot at " + at, language, false});
                }
                if (!panel.close.is_null()) add(panel.close);
            }
        }
    }
    add({{"cmd", "quit"}});
    const ProgramRun run = RunOnDisplay(dir, {"--drive"}, requests);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const Replies replies = ReadReplies(run.out);
    if (!replies.skip.empty()) GTEST_SKIP() << replies.skip;
    ASSERT_EQ(replies.refused, "");
    const std::vector<json>& layouts = replies.layouts;
    const std::vector<json>& shots = replies.shots;
    ASSERT_EQ(layouts.size(), where.size());
    const std::string info = "Canvases/CanvasPersonInfo/Info";
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const json& l = layouts[i];
        const std::string& at = where[i].where;
        EXPECT_GT(ExpectLaidOutOnTheScreen(l, at), 5) << at;
        std::string name;  // the information panel's name label, when shown
        bool panel = false;
        for (const json& r : l["rects"]) {
            panel = panel || r["path"] == info;
            if (r["path"] == info + "/TextTargetPersonName") name = r["text"];
        }
        EXPECT_EQ(panel, where[i].information) << at;
        if (where[i].information) {
            // The student's name after the caption of the language, not the bare caption.
            const std::string caption = where[i].language == 1 ? "名前:" : "Name:";
            EXPECT_EQ(name.rfind(caption, 0), 0u) << "'" << name << "' (" << at << ")";
            EXPECT_GT(name.size(), caption.size() + 2) << "'" << name << "' (" << at << ")";
        }
    }

    // The pictures: the screen's size, and the menu's Close button where the layout has it.
    ASSERT_EQ(shots.size(), menu_shots.size());
    for (std::size_t s = 0; s < menu_shots.size(); ++s) {
        Picture p;
        ASSERT_TRUE(LoadPng(menu_shots[s], p)) << menu_shots[s];
        EXPECT_EQ(p.width, sizes[s][0]);
        EXPECT_EQ(p.height, sizes[s][1]);
        const json* close = nullptr;
        for (std::size_t i = 0; i < where.size(); ++i) {
            if (where[i].where.rfind("after the screenshot at " + std::to_string(sizes[s][0]) + "x", 0) != 0) continue;
            for (const json& r : layouts[i]["rects"])
                if (r["path"] == "Canvases/CanvasMenu/Window/ButtonClose") close = &r;
        }
        ASSERT_NE(close, nullptr) << menu_shots[s];
        const int x = int((*close)["rect"][0].get<double>()), y = int((*close)["rect"][1].get<double>());
        const int cw = int((*close)["rect"][2].get<double>()), ch = int((*close)["rect"][3].get<double>());
        for (const auto& [px, py] : {std::pair{x + 3, y + 3}, {x + cw - 4, y + 3}, {x + 3, y + ch - 4}, {x + cw - 4, y + ch - 4}})
            EXPECT_TRUE(White(p.At(px, py))) << menu_shots[s] << " inside the Close button at " << px << "," << py;
        EXPECT_FALSE(White(p.At(x - 4, y + ch / 2))) << menu_shots[s] << " left of the Close button";
    }
}

// A button of the front-end screens at the reference resolution (the screenshot's 1280 x 590
// drawable is laid out at scale 1): orange, captioned in dark ink in the chosen language only.
struct StartButton {
    int x, y, w, h;  // pixels, top left, y down
};
bool Orange(const unsigned char* c) { return c[0] > 220 && c[1] > 130 && c[1] < 190 && c[2] < 90; }
bool Ink(const unsigned char* c) { return c[0] < 80 && c[1] < 80 && c[2] < 90; }

struct InkBox {
    int count = 0;
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
InkBox InkIn(const Picture& p, const StartButton& b) {
    InkBox box;
    for (int y = b.y; y < b.y + b.h; ++y) {
        for (int x = b.x; x < b.x + b.w; ++x) {
            if (!Ink(p.At(x, y))) continue;
            ++box.count;
            box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
            box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
        }
    }
    return box;
}

// One line of caption ("START" or "スタート"), centred both ways in the orange button.
void ExpectStartButton(const Picture& p, const StartButton& b) {
    for (const auto& [x, y] : {std::pair{b.x + 3, b.y + 3}, {b.x + b.w - 4, b.y + 3}, {b.x + 3, b.y + b.h - 4},
                               {b.x + b.w - 4, b.y + b.h - 4}}) {
        EXPECT_TRUE(Orange(p.At(x, y))) << "inside the start button at " << x << "," << y;
    }
    EXPECT_FALSE(Orange(p.At(b.x - 4, b.y + b.h / 2))) << "left of the start button";
    const InkBox ink = InkIn(p, b);
    ASSERT_GT(ink.count, 600) << "the caption's glyphs are drawn";
    EXPECT_LT(ink.y1 - ink.y0, b.h * 60 / 100) << "one line, not two";
    EXPECT_GT(ink.x1 - ink.x0, 120) << "a word, not a dot";
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, b.x + b.w / 2.0, 10.0);
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, b.y + b.h / 2.0, 10.0);
}

// Not blank: the sky at the top and many colours.
void ExpectAScene(const Picture& p) {
    int sky = 0;
    std::set<int> colours;
    for (int y = 0; y < p.height; y += 3) {
        for (int x = 0; x < p.width; x += 3) {
            const unsigned char* c = p.At(x, y);
            sky += c[2] > 170 && c[2] > c[0] + 40;
            colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
        }
    }
    EXPECT_GT(sky, 1000);
    EXPECT_GT(colours.size(), 100u);
}

// Both screens in English, then in Japanese after the title's language button: the start
// button shows the one caption of the language, and the layout has it in the label.
TEST(ScreenshotE2E, FrontEndScreensShowTheirStartButtonsInTheChosenLanguage) {
    const fs::path dir = WorkDir("front");
    const StartButton title{480, 590 - 56 - 110, 320, 110}, select{480, 590 - 40 - 110, 320, 110};
    struct Shot {
        const char* scene;
        const char* label;
        const char* caption;
        StartButton start;
        fs::path png;
    };
    std::vector<Shot> shots;
    std::string requests;
    const auto add = [&](const json& r) { requests += r.dump() + "\n"; };
    const auto shoot = [&](const char* scene, const char* label, const char* caption, const StartButton& b) {
        shots.push_back({scene, label, caption, b, dir / (std::string(scene) + "-" + std::to_string(shots.size()) + ".png")});
        add({{"cmd", "step"}, {"frames", 10}});
        add({{"cmd", "screenshot"}, {"file", shots.back().png.string()}});
        add({{"cmd", "layout"}});
    };
    const auto language = [&] {
        add({{"cmd", "load"}, {"scene", "TitleScene"}});
        add({{"cmd", "press"}, {"path", "Canvas/Language/LanguageButton"}});
    };
    add({{"cmd", "load"}, {"scene", "TitleScene"}});
    shoot("TitleScene", "Canvas/StartButton/Label", "START", title);
    add({{"cmd", "load"}, {"scene", "CharacterSelectScene"}});
    shoot("CharacterSelectScene", "CanvasUI/ButtonStart/Label", "START", select);
    language();
    shoot("TitleScene", "Canvas/StartButton/Label", "スタート", title);
    add({{"cmd", "load"}, {"scene", "CharacterSelectScene"}});
    shoot("CharacterSelectScene", "CanvasUI/ButtonStart/Label", "スタート", select);
    add({{"cmd", "quit"}});

    const ProgramRun run = RunOnDisplay(dir, {"--drive", "--data-dir", dir.string()}, requests);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    const Replies replies = ReadReplies(run.out);
    if (!replies.skip.empty()) GTEST_SKIP() << replies.skip;
    ASSERT_EQ(replies.refused, "");
    const std::vector<json>& layouts = replies.layouts;
    ASSERT_EQ(layouts.size(), shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Shot& s = shots[i];
        SCOPED_TRACE(s.png.string());
        bool labelled = false;
        for (const json& r : layouts[i]["rects"]) labelled = labelled || (r["path"] == s.label && r["text"] == s.caption);
        EXPECT_TRUE(labelled) << s.label << " is not '" << s.caption << "'";
        Picture p;
        ASSERT_TRUE(LoadPng(s.png, p)) << stbi_failure_reason();
        ASSERT_EQ(p.width, 1280);
        ASSERT_EQ(p.height, 590);
        ExpectAScene(p);
        ExpectStartButton(p, s.start);
    }
}

// The title and select screens at the window sizes the game must fit, in both languages: the
// layout keeps every rectangle on the screen and every text in its rectangle, and the picture
// shows the start button where the layout has it.
TEST(ScreenshotE2E, FrontEndScreensFitEverySizeInBothLanguages) {
    const fs::path dir = WorkDir("front-sizes");
    const int sizes[][2] = {{800, 600}, {1280, 590}, {1920, 1080}, {2400, 1080}};
    const struct {
        const char* scene;
        const char* start;
    } screens[] = {{"TitleScene", "Canvas/StartButton"}, {"CharacterSelectScene", "CanvasUI/ButtonStart"}};
    struct Shot {
        std::string at;
        const char* start;
        fs::path png;  // empty: no picture taken
    };
    std::vector<Shot> shots;
    std::string requests;
    const auto add = [&](const json& r) { requests += r.dump() + "\n"; };
    for (int language = 0; language < 2; ++language) {
        if (language == 1) {
            add({{"cmd", "load"}, {"scene", "TitleScene"}});
            add({{"cmd", "press"}, {"path", "Canvas/Language/LanguageButton"}});
        }
        for (const auto& screen : screens) {
            add({{"cmd", "load"}, {"scene", screen.scene}});
            for (const auto& size : sizes) {
                const std::string at = std::string(screen.scene) + " at " + std::to_string(size[0]) + "x" +
                                       std::to_string(size[1]) + " language " + std::to_string(language);
                fs::path png;
                if (language == 1) {
                    png = dir / (std::string(screen.scene) + "-" + std::to_string(size[0]) + ".png");
                    add({{"cmd", "screenshot"}, {"file", png.string()}, {"width", size[0]}, {"height", size[1]}});
                } else {
                    add({{"cmd", "screen"}, {"width", size[0]}, {"height", size[1]}});
                }
                add({{"cmd", "step"}, {"frames", 1}});
                add({{"cmd", "layout"}});
                shots.push_back({at, screen.start, png});
            }
        }
    }
    add({{"cmd", "quit"}});
    const ProgramRun run = RunOnDisplay(dir, {"--drive", "--data-dir", dir.string()}, requests);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    const Replies replies = ReadReplies(run.out);
    if (!replies.skip.empty()) GTEST_SKIP() << replies.skip;
    ASSERT_EQ(replies.refused, "");
    const std::vector<json>& layouts = replies.layouts;
    ASSERT_EQ(layouts.size(), shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Shot& s = shots[i];
        EXPECT_GE(ExpectLaidOutOnTheScreen(layouts[i], s.at), 4) << s.at;
        if (s.png.empty()) continue;
        // The picture was laid out as the layout after it: the start button is orange inside.
        const json* start = nullptr;
        for (const json& r : layouts[i]["rects"])
            if (r["path"] == s.start) start = &r;
        ASSERT_NE(start, nullptr) << s.at;
        Picture p;
        ASSERT_TRUE(LoadPng(s.png, p)) << s.png;
        EXPECT_EQ(p.width, layouts[i]["width"].get<int>()) << s.at;
        const int x = int((*start)["rect"][0].get<double>()), y = int((*start)["rect"][1].get<double>());
        const int w = int((*start)["rect"][2].get<double>()), h = int((*start)["rect"][3].get<double>());
        for (const auto& [px, py] : {std::pair{x + 3, y + 3}, {x + w - 4, y + 3}, {x + 3, y + h - 4}, {x + w - 4, y + h - 4}})
            EXPECT_TRUE(Orange(p.At(px, py))) << s.at << " inside the start button at " << px << "," << py;
        EXPECT_GT(InkIn(p, StartButton{x, y, w, h}).count, 300) << s.at << ": the caption is drawn";
    }
}

}  // namespace
}  // namespace st::e2e
