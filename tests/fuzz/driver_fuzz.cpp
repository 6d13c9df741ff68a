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

// The line as the driver gets it, or empty to leave it out. `log_base` is the log's first line
// of this input: a `log` request's `since` counts from there, so that it answers with what this
// input logged rather than with everything every input before it logged (the session lives
// across inputs, and answering with up to the last 100,000 lines made each run slower than the
// one before).
std::string Tame(const std::string& line, std::uint64_t log_base) {
    const Json req = Json::parse(line, nullptr, false);
    if (req.is_discarded() || !req.is_object() || !req.contains("cmd") || !req["cmd"].is_string()) return line;
    const std::string cmd = req["cmd"].get<std::string>();
    if (cmd == "quit" || cmd == "screenshot") return {};
    Json tamed = req;
    if (cmd == "step" && tamed.contains("frames") && tamed["frames"].is_number() && tamed["frames"].get<double>() > 5)
        tamed["frames"] = 5;
    if (cmd == "advance" && tamed.contains("seconds") && tamed["seconds"].is_number() && tamed["seconds"].get<double>() > 0.1)
        tamed["seconds"] = 0.1;
    if (cmd == "log") {
        if (!tamed.contains("since")) tamed["since"] = log_base;
        else if (tamed["since"].is_number_unsigned() && tamed["since"].get<std::uint64_t>() < (1ull << 62))
            tamed["since"] = tamed["since"].get<std::uint64_t>() + log_base;
        else if (tamed["since"].is_number_integer() && tamed["since"].get<std::int64_t>() < 0)
            tamed["since"] = std::int64_t(log_base) + tamed["since"].get<std::int64_t>();
    }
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
    const std::uint64_t log_base = st::Log::NextIndex();
    std::size_t start = 0;
    for (int lines = 0; start <= input.size() && lines < 32; ++lines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = Tame(input.substr(start, end - start), log_base);
        if (!line.empty() || end > start) session.driver.HandleLine(line);
        start = end + 1;
    }
    return 0;
}
