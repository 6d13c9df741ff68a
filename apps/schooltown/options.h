#pragma once
// Command-line options of the schooltown program.
#include <optional>
#include <string>
#include <vector>

namespace st::app {

// Exit codes, documented in --help.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // a scene or check failed, a run could not start
inline constexpr int kExitUsage = 2;    // unknown or malformed option
inline constexpr float kMinFixedDt = 1e-4f;

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool drive = false;
    bool print_registry = false;       // print the class registry and tables as JSON and exit
    bool print_tables = false;         // print the default data tables as JSON and exit
    std::optional<float> fixed_dt;     // deterministic frames of this length
    std::optional<long long> frames;   // stop after this many frames
    std::optional<double> seconds;     // stop after this much game time
    std::string log_file;
    std::string scene = "TitleScene";
    std::string assets;                // asset root override
    std::string data_dir;              // save-store directory override
    std::string settings;              // settings file override
    std::string check_scene;           // validate this file and exit
    std::string bake_navmesh;          // bake this scene's navmesh and exit
    std::string screenshot;            // write a PNG after the frames and exit
    std::string record;                // write a recording of the run here
    std::string replay;                // play this recording back
};

// Parses argv; on failure returns nullopt and sets error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string HelpText();

}  // namespace st::app
