/*
 * Writes and reads recordings of a run as text with one JSON object per line: a header, then
 * entries in frame order, then optionally an end mark. Recorder writes the lines as things happen,
 * and LoadRecording checks the whole file and returns either a complete Recording or an error.
 * InputEventToJson and InputEventFromJson are each other's inverse, so a field or event type
 * changed in one must be changed in the other.
 */
#include "apps/schooltown/recording.h"

#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "engine/input/key.h"

namespace st::app {
namespace {

using nlohmann::json;

// The switch has no default, so compilers that check enum switches can warn when a phase is added;
// PhaseFromName needs the same new word.
const char* PhaseName(PointerPhase p) {
    switch (p) {
        case PointerPhase::Down: return "down";
        case PointerPhase::Up: return "up";
        case PointerPhase::Move: break;
    }
    return "move";
}

std::optional<PointerPhase> PhaseFromName(const json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string s = j.get<std::string>();
    if (s == "down") return PointerPhase::Down;
    if (s == "up") return PointerPhase::Up;
    if (s == "move") return PointerPhase::Move;
    return std::nullopt;
}

// Leaves out untouched on failure, so a caller's default survives a missing or non-numeric member.
bool Number(const json& j, const char* key, float* out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>())) return false;
    *out = it->get<float>();
    return true;
}

bool Integer(const json& j, const char* key, int* out) {
    auto it = j.find(key);
    // The limits keep the value well inside int. A number written as 2.0 is a float in JSON and is
    // refused.
    if (it == j.end() || !it->is_number_integer() || it->get<long long>() < -1'000'000 ||
        it->get<long long>() > 1'000'000)
        return false;
    *out = it->get<int>();
    return true;
}

// Lets a caller store the reason and return the empty result in one statement; a null error
// pointer just drops the reason.
std::optional<InputEvent> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

json InputEventToJson(const InputEvent& event) {
    if (const auto* k = std::get_if<KeyEvent>(&event))
        return {{"type", "key"}, {"key", std::string(KeyName(k->key))}, {"down", k->down}};
    if (const auto* p = std::get_if<PointerEvent>(&event)) {
        json j = {{"type", "pointer"}, {"phase", PhaseName(p->phase)}, {"x", p->position.x}, {"y", p->position.y},
                  {"button", p->button}};
        // Left out when the event has no motion, which the reader takes as unset rather than as a
        // motion of (0, 0).
        if (p->motion) j["motion"] = {p->motion->x, p->motion->y};
        return j;
    }
    if (const auto* t = std::get_if<TouchEvent>(&event))
        return {{"type", "touch"}, {"id", t->id}, {"phase", PhaseName(t->phase)}, {"x", t->position.x}, {"y", t->position.y}};
    if (const auto* pad = std::get_if<PadAxisEvent>(&event))
        return {{"type", "pad"}, {"axis", std::string(PadAxisName(pad->axis))}, {"value", pad->value}};
    if (const auto* w = std::get_if<WheelEvent>(&event)) return {{"type", "wheel"}, {"x", w->delta.x}, {"y", w->delta.y}};
    // The last alternative is taken without a test, so an event type added to the variant without
    // a branch above makes std::get throw here.
    const auto& a = std::get<AxisOverrideEvent>(event);
    return {{"type", "axis"}, {"axis", a.axis}, {"value", a.value ? json(*a.value) : json(nullptr)}};
}

// Returns an event only when every required member is present and of the right type; otherwise the
// result is empty and the error names what is missing.
std::optional<InputEvent> InputEventFromJson(const json& j, std::string* error) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) return Fail(error, "an input needs a \"type\"");
    const std::string type = j["type"].get<std::string>();
    if (type == "key") {
        // An unknown key name gives the same empty result as a missing one, so one test below
        // covers both.
        const auto key = j.contains("key") && j["key"].is_string() ? KeyFromName(j["key"].get<std::string>()) : std::nullopt;
        if (!key || !j.contains("down") || !j["down"].is_boolean()) return Fail(error, "a key input needs a known \"key\" and \"down\"");
        return KeyEvent{*key, j["down"].get<bool>()};
    }
    if (type == "pointer") {
        PointerEvent p;
        // A missing phase becomes a JSON null, which PhaseFromName refuses like any other
        // non-string.
        const auto phase = PhaseFromName(j.value("phase", json()));
        if (!phase || !Number(j, "x", &p.position.x) || !Number(j, "y", &p.position.y) || !Integer(j, "button", &p.button))
            return Fail(error, "a pointer input needs \"phase\", \"x\", \"y\" and \"button\"");
        p.phase = *phase;
        if (auto m = j.find("motion"); m != j.end()) {
            if (!m->is_array() || m->size() != 2 || !(*m)[0].is_number() || !(*m)[1].is_number())
                return Fail(error, "a pointer's \"motion\" is [dx, dy]");
            p.motion = glm::vec2((*m)[0].get<float>(), (*m)[1].get<float>());
        }
        return p;
    }
    if (type == "touch") {
        TouchEvent t;
        const auto phase = PhaseFromName(j.value("phase", json()));
        if (!phase || !Integer(j, "id", &t.id) || !Number(j, "x", &t.position.x) || !Number(j, "y", &t.position.y))
            return Fail(error, "a touch input needs \"id\", \"phase\", \"x\" and \"y\"");
        t.phase = *phase;
        return t;
    }
    if (type == "axis") {
        AxisOverrideEvent a;
        if (!j.contains("axis") || !j["axis"].is_string()) return Fail(error, "an axis input needs \"axis\"");
        a.axis = j["axis"].get<std::string>();
        // A missing value and a null one both leave the event without a number, the form in which
        // the writer stores an override without a value.
        if (j.contains("value") && !j["value"].is_null()) {
            float v = 0;
            if (!Number(j, "value", &v)) return Fail(error, "an axis \"value\" is a finite number or null");
            a.value = v;
        }
        return a;
    }
    if (type == "pad") {
        PadAxisEvent pad;
        const auto axis = j.contains("axis") && j["axis"].is_string() ? PadAxisFromName(j["axis"].get<std::string>()) : std::nullopt;
        if (!axis || !Number(j, "value", &pad.value)) return Fail(error, "a pad input needs a known \"axis\" and a \"value\"");
        pad.axis = *axis;
        return pad;
    }
    if (type == "wheel") {
        WheelEvent w;
        if (!Number(j, "x", &w.delta.x) || !Number(j, "y", &w.delta.y)) return Fail(error, "a wheel input needs \"x\" and \"y\"");
        return w;
    }
    return Fail(error, "unknown input type " + QuoteText(type, 40));
}

// Opening with "w" empties an existing file of that name. The header is written at once, because
// LoadRecording accepts it only on the first line. The Recorder then owns the file and closes it
// when destroyed.
std::unique_ptr<Recorder> Recorder::Create(const std::filesystem::path& file, const RecordingHeader& header,
                                           std::string* error) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        if (error) *error = "cannot write the recording " + QuoteText(file.string());
        return nullptr;
    }
    std::unique_ptr<Recorder> r(new Recorder(f));
    r->Line({{"recording", 1}, {"scene", header.scene}, {"fixed_dt", header.fixed_dt}, {"seed", header.seed}});
    return r;
}

Recorder::~Recorder() { std::fclose(file_); }

void Recorder::Line(const json& line) {
    // The indent of -1 keeps the object on one line, and line breaks inside strings are escaped,
    // so one entry is one line. Invalid UTF-8 is replaced instead of making dump throw in the
    // middle of a run.
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace);
    std::fprintf(file_, "%s\n", text.c_str());
    // Flushed after each line so that a crash leaves the entries written so far in the file.
    std::fflush(file_);
}

// Frames passed to these three methods must not decrease, because LoadRecording refuses a step
// back. Numbers are printed with enough digits to read back the same float: 0.1f becomes
// 0.10000000149011612.
void Recorder::Input(long long frame, const InputEvent& event) { Line({{"frame", frame}, {"input", InputEventToJson(event)}}); }
void Recorder::Request(long long frame, const json& request) { Line({{"frame", frame}, {"request", request}}); }
void Recorder::FrameTime(long long frame, float dt) { Line({{"frame", frame}, {"dt", dt}}); }

// A second call does nothing. No entry may follow the end line, or LoadRecording refuses the file.
void Recorder::End(long long frame) {
    if (ended_) return;
    ended_ = true;
    Line({{"frame", frame}, {"end", true}});
}

std::optional<Recording> LoadRecording(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](long long line, const std::string& why) -> std::optional<Recording> {
        if (error) *error = OneLine(file.string(), 400) + (line > 0 ? ":" + std::to_string(line) : "") + ": " + why;
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail(0, "not a regular file");
    // If the size cannot be read, file_size returns the largest possible value, so that case is
    // refused here too.
    if (std::filesystem::file_size(file, ec) > kMaxRecordingBytes) return fail(0, "larger than 256 MiB");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(0, "cannot be read");
    Recording rec;
    std::string text;
    long long n = 0, last_frame = 0;
    while (std::getline(in, text)) {
        ++n;
        // Blank lines are skipped but still counted, so the line numbers in errors match the file.
        // The "\r" covers files with Windows line ends.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
        const json j = json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail(n, "not a JSON object");
        // Goes by the line number in the file, so the header has to be on the very first line,
        // with no blank line above it.
        if (n == 1) {
            if (j.value("recording", json()) != 1) return fail(n, "not a recording (its first line has no \"recording\":1)");
            if (!j.contains("scene") || !j["scene"].is_string()) return fail(n, "\"scene\" must be a string");
            rec.header.scene = j["scene"].get<std::string>();
            if (!Number(j, "fixed_dt", &rec.header.fixed_dt) || rec.header.fixed_dt < 1e-4f || rec.header.fixed_dt > 1.0f)
                return fail(n, "\"fixed_dt\" must be seconds from 0.0001 to 1");
            // The seed is optional: a missing, negative or non-integer one leaves the header's
            // default.
            if (j.contains("seed") && j["seed"].is_number_unsigned()) rec.header.seed = j["seed"].get<std::uint64_t>();
            continue;
        }
        if (rec.end_frame) return fail(n, "entries after the end");
        if (!j.contains("frame") || !j["frame"].is_number_integer()) return fail(n, "an entry needs a whole \"frame\"");
        RecordingEntry e;
        e.frame = j["frame"].get<long long>();
        // Equal frames are fine, since one frame can hold several entries: 5, 5, 7 passes and 7, 6
        // does not. As last_frame starts at 0, a negative frame is refused as well.
        if (e.frame < last_frame || e.frame > 100'000'000) return fail(n, "frames must not go back (or past 100,000,000)");
        last_frame = e.frame;
        std::string why;
        // An entry is read as one kind only, the first that matches in the order input, request,
        // dt, end.
        if (j.contains("input")) {
            e.input = InputEventFromJson(j["input"], &why);
            if (!e.input) return fail(n, why);
        } else if (j.contains("request")) {
            if (!j["request"].is_object()) return fail(n, "a request is a JSON object");
            e.request = j["request"];
        } else if (j.contains("dt")) {
            float dt = 0;
            if (!Number(j, "dt", &dt) || dt < 0 || dt > 10) return fail(n, "a frame time is seconds from 0 to 10");
            e.dt = dt;
        } else if (j.value("end", false) == true) {
            // The end mark is kept apart from the entries. A file without one, as from a run that
            // was cut short, still loads and leaves end_frame empty.
            rec.end_frame = e.frame;
            continue;
        } else {
            return fail(n, "an entry holds \"input\", \"request\", \"dt\" or \"end\"");
        }
        rec.entries.push_back(std::move(e));
    }
    if (n == 0) return fail(0, "empty");
    return rec;
}

// The name must match exactly. Commands such as touch, pointer and key are not listed because the
// events they inject are recorded as inputs; listing them too would play them back twice.
bool IsRecordedRequest(const std::string& cmd) {
    for (const char* c : {"load", "set", "call", "transform", "press", "screen", "ad_outcome", "ad_press", "ad_screen"})
        if (cmd == c) return true;
    return false;
}

}  // namespace st::app
