/*
 * Answers automation requests, turning a line of JSON into an engine action and a line of JSON
 * back. Run feeds lines to HandleLine, which checks and parses the text, looks the command up in
 * handlers_ and calls the handler found there. Handlers read their arguments through the Require
 * helpers and signal a problem by throwing; HandleLine turns the exception into the error reply.
 * They work directly on the engine's current scene, and game time moves when a step or advance
 * request ticks the engine.
 */
#include "apps/schooltown/driver.h"

#include <cmath>
#include <istream>
#include <optional>
#include <ostream>

#include "apps/schooltown/options.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"

namespace st::app {
namespace {

// Info shares the final return, which also covers a value outside the enumerators. Leaving out a
// default label lets the compiler warn when a new level has no case.
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Info: break;
    }
    return "info";
}

// The component's class or any registered base of it.
bool IsA(const Component& c, const std::string& cls) {
    // Climbs from the component's own class through the base names and stops at an empty or
    // unregistered base.
    for (const ClassInfo* info = Registry::Get().Find(c.TypeName()); info;
         info = info->base.empty() ? nullptr : Registry::Get().Find(info->base)) {
        if (info->name == cls) return true;
    }
    // Reached without a match in the chain. It still lets a component whose class is not
    // registered be found by its exact type name.
    return cls == c.TypeName();
}

Json Vec(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// An optional [x, y, z] of finite numbers.
std::optional<Vec3> OptionalVec3(const Json& req, const char* key) {
    // An explicit null counts as absent, so the caller leaves that value unchanged.
    if (!req.contains(key) || req[key].is_null()) return std::nullopt;
    const Json& v = req[key];
    if (!v.is_array() || v.size() != 3) throw DriverError(std::string("\"") + key + "\" must be [x, y, z]");
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
        // The range is tested as a double, before narrowing: 1e300 is finite as a double but does
        // not fit a float. The 1e9 limit turns it away here.
        if (!v[std::size_t(i)].is_number() || !std::isfinite(v[std::size_t(i)].get<double>()) ||
            std::abs(v[std::size_t(i)].get<double>()) > 1e9)
            throw DriverError(std::string("\"") + key + "\" must hold three finite numbers");
        out[i] = v[std::size_t(i)].get<float>();
    }
    return out;
}

// The deepest nesting of arrays and objects in a JSON text, read without parsing it, so that a
// hostile request is turned away before anything copies or walks it recursively.
std::size_t NestingDepth(std::string_view text) {
    // Brackets inside strings do not count: {"a":[1,"]"]} gives 2. Square and curly brackets share
    // one counter, because matching them up is left to the parser.
    std::size_t depth = 0, deepest = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // The depth is raised first and then compared, so a single pair of braces already
            // counts as 1.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test above keeps a stray closing bracket from wrapping the unsigned
            // counter round to a huge value.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

// The core commands capture this, so a copy of the Driver would hold handlers that still act on
// the first one. Keep the object where it was built, and the engine alive as long as it.
Driver::Driver(Engine& engine) : engine_(engine) { AddCoreCommands(); }

// A second handler under the same name replaces the first. The core commands are added in the
// constructor, so a later layer can override one.
void Driver::Add(const std::string& cmd, Handler handler) { handlers_[cmd] = std::move(handler); }

// The returned reference points into req and is valid only as long as req is.
const Json& Driver::Require(const Json& req, const char* key, Json::value_t type, const char* type_name) {
    if (!req.contains(key)) throw DriverError(std::string("missing \"") + key + "\"");
    const Json& v = req[key];
    // number_float stands for any number, so 2 is accepted where 2.5 would be. number_integer
    // takes signed and unsigned alike, since the parser stores a plain 5 as unsigned and an exact
    // type comparison would refuse it.
    const bool ok = type == Json::value_t::number_float ? v.is_number()
                    : type == Json::value_t::number_integer ? v.is_number_integer()
                                                            : v.type() == type;
    if (!ok) throw DriverError(std::string("\"") + key + "\" must be " + type_name);
    return v;
}

GameObject& Driver::RequireObject(const Json& req) {
    const std::string path = Require(req, "path", Json::value_t::string, "a string").get<std::string>();
    GameObject* o = engine_.scene().FindPath(path);
    if (!o) throw DriverError("no object at path " + QuoteText(path));
    return *o;
}

Component& Driver::RequireComponent(const Json& req, GameObject& o) {
    const std::string cls = Require(req, "component", Json::value_t::string, "a string").get<std::string>();
    // The first match in the object's component order wins, so asking for a base class gives the
    // first component derived from it.
    for (const auto& c : o.components())
        if (IsA(*c, cls)) return *c;
    throw DriverError("object " + QuoteText(o.Path()) + " has no " + EscapeText(cls, 80) + " component");
}

// Runs the frames before returning, so the reply describes the state after the last one. The limit
// bounds how long one request can hold the driver; 0 frames just reports the current time.
Json Driver::StepFrames(long long frames) {
    if (frames < 0 || frames > kMaxFramesPerRequest)
        throw DriverError("frames must be between 0 and " + std::to_string(kMaxFramesPerRequest));
    for (long long i = 0; i < frames; ++i) engine_.Tick(engine_.time().fixed_frame_dt);
    return {{"frame", engine_.time().frame_count}, {"time", engine_.time().time}};
}

void Driver::AddCoreCommands() {
    Add("load", [this](const Json& req) -> Json {
        const std::string name = Require(req, "scene", Json::value_t::string, "a string").get<std::string>();
        std::string errors;
        // A JSON string can carry an escaped NUL, at which a C-style file call would cut the name
        // short.
        if (name.find('\0') != std::string::npos) throw DriverError("a scene name holds no NUL character");
        if (!engine_.System<SceneManager>().LoadSceneNow(name, &errors))
            throw DriverError("scene " + QuoteText(name) + " did not load: " + EscapeText(errors, 2000));
        return Json::object();
    });
    Add("step", [this](const Json& req) {
        return StepFrames(Require(req, "frames", Json::value_t::number_integer, "an integer").get<long long>());
    });
    Add("advance", [this](const Json& req) {
        const double s = Require(req, "seconds", Json::value_t::number_float, "a number").get<double>();
        // Game time gained per frame: at 1/60 s and a time scale of 0.5, one second takes 120
        // frames. The lower bound on the scale prevents a division by zero while the game is
        // paused.
        const double dt = engine_.time().fixed_frame_dt * std::max(1e-6f, engine_.time().time_scale);
        // Written as a negated >= so that NaN is refused too.
        if (!(s >= 0) || !std::isfinite(s)) throw DriverError("seconds must be a number >= 0");
        // Rounds up, so at least the requested time passes. The small subtraction keeps a rounding
        // error from adding a frame when the quotient lands just above a whole number.
        const double frames = std::ceil(s / dt - 1e-9);
        // Compared as a double before the cast, because converting a value too large for long long
        // is undefined.
        if (frames > double(kMaxFramesPerRequest)) throw DriverError("too many seconds for one request");
        return StepFrames(static_cast<long long>(frames));
    });
    Add("objects", [this](const Json& req) {
        const std::string cls = Require(req, "component", Json::value_t::string, "a string").get<std::string>();
        Json paths = Json::array();
        for (const auto& o : engine_.scene().objects()) {
            if (o->IsDestroyed()) continue;
            for (const auto& c : o->components())
                if (IsA(*c, cls)) {
                    paths.push_back(o->Path());
                    // Lists the object once even when several of its components match.
                    break;
                }
        }
        return Json{{"paths", paths}};
    });
    Add("find", [this](const Json& req) {
        GameObject& o = RequireObject(req);
        Json comps = Json::array();
        for (const auto& c : o.components()) comps.push_back(c->TypeName());
        return Json{{"active", o.activeInHierarchy()},
                    {"activeSelf", o.activeSelf()},
                    {"tag", o.tag()},
                    {"position", Vec(o.transform().position())},
                    {"rotation", Vec(o.transform().eulerAngles())},
                    {"components", comps}};
    });
    Add("transform", [this](const Json& req) {
        GameObject& o = RequireObject(req);
        bool local = false;
        if (req.contains("space")) {
            const std::string space = Require(req, "space", Json::value_t::string, "a string").get<std::string>();
            if (space != "world" && space != "local") throw DriverError("\"space\" must be \"world\" or \"local\"");
            local = space == "local";
        }
        // Both are read before either is applied, so a bad request changes nothing.
        const std::optional<Vec3> position = OptionalVec3(req, "position");
        const std::optional<Vec3> rotation = OptionalVec3(req, "rotation");
        Transform& t = o.transform();
        if (local) {
            if (position) t.SetLocalPosition(*position);
            if (rotation) t.SetLocalEulerAngles(*rotation);
        } else {
            if (position) t.SetPosition(*position);
            if (rotation) t.SetEulerAngles(*rotation);
        }
        // Read back from the transform after the change, in the space the request chose. A request
        // with neither value changes nothing and works as a query.
        return Json{{"position", Vec(local ? t.localPosition() : t.position())},
                    {"rotation", Vec(local ? t.localEulerAngles() : t.eulerAngles())}};
    });
    Add("get", [this](const Json& req) {
        GameObject& o = RequireObject(req);
        Component& c = RequireComponent(req, o);
        const std::string f = Require(req, "field", Json::value_t::string, "a string").get<std::string>();
        // Looked up by the component's actual class, so a component found through a base name
        // still offers the fields of its own class.
        const FieldInfo* field = Registry::Get().FindField(c.TypeName(), f);
        if (!field) throw DriverError(std::string(c.TypeName()) + " has no field " + QuoteText(f, 80));
        return Json{{"value", field->get(c)}};
    });
    Add("set", [this](const Json& req) {
        GameObject& o = RequireObject(req);
        Component& c = RequireComponent(req, o);
        const std::string f = Require(req, "field", Json::value_t::string, "a string").get<std::string>();
        // Only a missing key is refused here; an explicit null goes on to the field's setter.
        if (!req.contains("value")) throw DriverError("missing \"value\"");
        const FieldInfo* field = Registry::Get().FindField(c.TypeName(), f);
        if (!field) throw DriverError(std::string(c.TypeName()) + " has no field " + QuoteText(f, 80));
        SceneRefs refs(engine_.scene());
        try {
            field->set(c, req["value"], SetContext{&refs, &o});
        } catch (const FieldError& e) {
            throw DriverError(std::string(c.TypeName()) + "." + EscapeText(f, 80) + ": " + e.what());
        }
        return Json::object();
    });
    Add("call", [this](const Json& req) {
        GameObject& o = RequireObject(req);
        Component& c = RequireComponent(req, o);
        const std::string op = Require(req, "op", Json::value_t::string, "a string").get<std::string>();
        const Json args = req.contains("args") ? req["args"] : Json::array();
        SceneRefs refs(engine_.scene());
        Json result;
        try {
            result = Registry::Get().Call(c, op, args, SetContext{&refs, &o});
        } catch (const FieldError& e) {
            throw DriverError(e.what());
        } catch (const std::exception& e) {
            // A fault inside the operation: contained like any other call into a behaviour.
            Engine::ReportFault(c, op, e.what());
            throw DriverError(std::string(c.TypeName()) + "." + EscapeText(op, 80) + " failed: " + EscapeText(e.what(), 400));
        }
        return Json{{"result", result}};
    });
    Add("log", [](const Json& req) {
        long long since = 0;
        if (req.contains("since")) since = Require(req, "since", Json::value_t::number_integer, "an integer").get<long long>();
        // A negative index would turn into a huge one in the unsigned conversion below and skip
        // the log.
        if (since < 0) since = 0;
        std::uint64_t next = 0;
        Json lines = Json::array();
        for (const LogLine& l : Log::Since(std::uint64_t(since), &next))
            lines.push_back({{"index", l.index}, {"level", LevelName(l.level)}, {"error", l.level == LogLevel::Error},
                             {"text", l.text}});
        return Json{{"lines", lines}, {"next", next}};
    });
    Add("quit", [this](const Json&) {
        // Only sets the flag. Run tests it before reading the next line, so this request still
        // gets its reply.
        quit_ = true;
        return Json::object();
    });
}

std::string Driver::HandleLine(const std::string& line) {
    Json reply;
    try {
        // The order matters: size and nesting are checked on the raw text, before the parser
        // builds anything from it.
        if (line.size() > kMaxLineBytes) throw DriverError("request longer than 1 MiB");
        if (line.find_first_not_of(" \t") == std::string::npos) throw DriverError("empty request");
        if (NestingDepth(line) > kMaxNesting)
            throw DriverError("request nests deeper than " + std::to_string(kMaxNesting) + " levels");
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // line tests.
        const Json req = Json::parse(line, nullptr, false);
        if (req.is_discarded()) throw DriverError("request is not valid JSON");
        if (!req.is_object()) throw DriverError("request must be a JSON object");
        const std::string cmd = Require(req, "cmd", Json::value_t::string, "a string").get<std::string>();
        auto it = handlers_.find(cmd);
        if (it == handlers_.end()) throw DriverError("unknown command " + QuoteText(cmd, 80));
        reply = it->second(req);
        // A handler may return null or another non-object; it becomes an empty object so that "ok"
        // can be added.
        if (!reply.is_object()) reply = Json::object();
        reply["ok"] = true;
        // A handler that throws skips this line, so the observer does not see failed requests.
        if (observer_) observer_(cmd, req);
    } catch (const std::exception& e) {
        // Replaces the whole reply, so an error carries no fields from a handler.
        reply = {{"ok", false}, {"error", e.what()}};
    }
    // Replies must stay valid UTF-8 whatever the scene holds.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        // Drops the carriage return left by input with Windows line endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Flushed for each reply, because a client on a pipe may wait for the answer before it
        // sends more.
        out << HandleLine(line) << '\n' << std::flush;
    }
    return kExitOk;
}

}  // namespace st::app
