// The automation driver's request parser and dispatcher: each input is a few request lines for
// a driver on the DriverTest scene. Requests that would only make the run slow (long steps,
// heavy scenes, screenshots, quit) are cut down first; everything else goes in as it came.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/schooltown/driver.h"
#include "apps/schooltown/driver_ad_commands.h"
#include "apps/schooltown/driver_input_commands.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "tests/fuzz/fuzz_entry.h"

namespace {

using st::app::Json;

struct Session {
    Session() : engine(Config()), driver(engine) {
        engine.SetOperationInvoker(&st::Registry::InvokeByName);
        st::app::AddAdCommands(driver, engine);
        st::app::AddInputCommands(driver, engine);
        driver.HandleLine(R"({"cmd":"load","scene":"DriverTest"})");
    }
    static st::EngineConfig Config() {
        st::Log::SetStderr(false);
        const auto dir = std::filesystem::temp_directory_path() / ("st-fuzz-driver-" + std::to_string(::getpid()));
        ::setenv("SCHOOLTOWN_DATA_DIR", dir.c_str(), 1);
        st::EngineConfig c;
        c.deterministic = true;
        c.fixed_frame_dt = 1.0f / 60.0f;
        return c;
    }
    st::Engine engine;
    st::app::Driver driver;
};

// The line as the driver gets it, or empty to leave it out.
std::string Tame(const std::string& line) {
    const Json req = Json::parse(line, nullptr, false);
    if (req.is_discarded() || !req.is_object() || !req.contains("cmd") || !req["cmd"].is_string()) return line;
    const std::string cmd = req["cmd"].get<std::string>();
    if (cmd == "quit" || cmd == "screenshot") return {};
    Json tamed = req;
    if (cmd == "step" && tamed.contains("frames") && tamed["frames"].is_number() && tamed["frames"].get<double>() > 5)
        tamed["frames"] = 5;
    if (cmd == "advance" && tamed.contains("seconds") && tamed["seconds"].is_number() && tamed["seconds"].get<double>() > 0.1)
        tamed["seconds"] = 0.1;
    if (cmd == "load" && tamed.contains("scene") && tamed["scene"].is_string()) {
        const std::string scene = tamed["scene"].get<std::string>();
        const bool a_name = !scene.empty() && std::all_of(scene.begin(), scene.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
        if (a_name) tamed["scene"] = "DriverTest";  // a real name loads the small scene instead
    }
    return tamed == req ? line : tamed.dump();
}

}  // namespace

ST_FUZZ_TARGET(driver) {
    static Session session;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int lines = 0; start <= input.size() && lines < 32; ++lines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = Tame(input.substr(start, end - start));
        if (!line.empty() || end > start) session.driver.HandleLine(line);
        start = end + 1;
    }
    return 0;
}
