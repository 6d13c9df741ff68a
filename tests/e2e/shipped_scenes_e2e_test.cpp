// Every shipped scene loads and runs its first frames without an error line, and counters a
// scene may set anywhere survive their largest value.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <limits>
#include <string>
#include <vector>

#include "tests/e2e/driver_process.h"

namespace st::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(ST_SOURCE_DIR) / "assets/scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The error lines accepted as intended or as known, listed faults (shared with the monkey).
std::vector<std::regex> AcceptedErrors() {
    std::vector<std::regex> out;
    std::ifstream in(std::string(ST_SOURCE_DIR) + "/tests/monkey/expected_errors.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.emplace_back(line);
    return out;
}

std::vector<std::string> ErrorLines(DriverProcess& p) {
    static const std::vector<std::regex> accepted = AcceptedErrors();
    std::vector<std::string> errors;
    const json log = p.Request({{"cmd", "log"}, {"since", 0}});
    for (const auto& line : log["lines"]) {
        if (line["error"] != true) continue;
        const std::string text = line["text"].get<std::string>();
        bool known = false;
        for (const std::regex& r : accepted) known = known || std::regex_search(text, r);
        if (!known) errors.push_back(text);
    }
    return errors;
}

std::string DataDirArgument(const std::string& what) {
    return (fs::temp_directory_path() / ("shipped_scenes_" + what + "_" + std::to_string(::getpid()))).string();
}

TEST(ShippedScenesE2E, EachLoadsAndRunsWithoutAnErrorLine) {
    const std::vector<std::string> scenes = ShippedScenes();
    ASSERT_GE(scenes.size(), 5u);
    const std::string data_dir = DataDirArgument("load");
    DriverProcess p({"--data-dir", data_dir});
    ASSERT_TRUE(p.started());
    for (const std::string& scene : scenes) {
        const std::size_t before = ErrorLines(p).size();
        json r = p.Request({{"cmd", "load"}, {"scene", scene}});
        ASSERT_EQ(r["ok"], true) << scene << ": " << r;
        ASSERT_EQ(p.Request({{"cmd", "step"}, {"frames", 5}})["ok"], true) << scene;
        const std::vector<std::string> errors = ErrorLines(p);
        EXPECT_EQ(errors.size(), before) << scene << ": " << (errors.size() > before ? errors[before] : "");
    }
    EXPECT_EQ(p.Finish(), 0);
    fs::remove_all(data_dir);
}

// A scene may set the frame counter to any int; counting on must not overflow (the sanitizer
// build stops at signed overflow).
TEST(ShippedScenesE2E, FrameCountersSurviveTheLargestInteger) {
    const std::string data_dir = DataDirArgument("count");
    DriverProcess p({"--data-dir", data_dir});
    ASSERT_TRUE(p.started());
    ASSERT_EQ(p.Request({{"cmd", "load"}, {"scene", "GameScene"}})["ok"], true);
    const int largest = std::numeric_limits<int>::max();
    const json found = p.Request({{"cmd", "objects"}, {"component", "PlayerMoveController"}});
    ASSERT_EQ(found["paths"].size(), 1u);
    const json field = {{"path", found["paths"][0]}, {"component", "PlayerMoveController"}, {"field", "frameCount"}};
    json set = field;
    set["cmd"] = "set";
    set["value"] = largest;
    ASSERT_EQ(p.Request(set)["ok"], true);
    ASSERT_EQ(p.Request({{"cmd", "step"}, {"frames", 3}})["ok"], true);
    json get = field;
    get["cmd"] = "get";
    EXPECT_GE(p.Request(get)["value"].get<long long>(), 0);  // held, or restarted when the frame rate was read
    EXPECT_EQ(p.Finish(), 0);
    fs::remove_all(data_dir);
}

}  // namespace
}  // namespace st::e2e
