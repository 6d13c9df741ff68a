#pragma once
// The automation driver: one JSON request per line in, one JSON reply per line out.
// Every request gets {"ok":true,...} or {"ok":false,"error":"..."}; nothing it reads can crash
// or hang it. Commands are a table so each layer adds its own (input, UI, screenshots).
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace st::app {

using Json = nlohmann::json;

// A request failed; its message becomes the reply's "error".
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    using Handler = std::function<Json(const Json& request)>;  // returns the reply's extra fields

    explicit Driver(Engine& engine);

    void Add(const std::string& cmd, Handler handler);
    // Sees each request that succeeded, after it ran (recordings of a run).
    using RequestObserver = std::function<void(const std::string& cmd, const Json& request)>;
    void SetRequestObserver(RequestObserver observer) { observer_ = std::move(observer); }
    // Handles one line; returns the reply line (without newline).
    std::string HandleLine(const std::string& line);
    // Reads requests until "quit" or the end of input. Returns the exit code.
    int Run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

    static constexpr std::size_t kMaxLineBytes = 1 << 20;
    static constexpr long long kMaxFramesPerRequest = 1'000'000;
    static constexpr std::size_t kMaxNesting = 64;  // arrays and objects inside each other

    // Helpers for command handlers.
    static const Json& Require(const Json& req, const char* key, Json::value_t type, const char* type_name);
    GameObject& RequireObject(const Json& req);
    Component& RequireComponent(const Json& req, GameObject& o);

private:
    void AddCoreCommands();
    Json StepFrames(long long frames);
    Engine& engine_;
    std::map<std::string, Handler> handlers_;
    RequestObserver observer_;
    bool quit_ = false;
};

}  // namespace st::app
