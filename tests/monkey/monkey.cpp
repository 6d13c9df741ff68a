// The monkey: drives the built program through its automation driver with random but valid
// input, reproducibly from a seed, and counts what goes wrong.
//
//   monkey [--seed N] [--events N] [--scenes A,B,...] [--fixed-dt DT] [--out DIR] [--assets DIR]
//
// The program is build/debug's, or $SCHOOLTOWN_TEST_PROGRAM (scripts/monkey runs a snapshot of
// the program and its assets, so that a rebuild or a merge does not change them under a run).
//
// Events: touches with one to three fingers (down, drags, up), mouse clicks and drags, keys,
// axes at their extremes, presses of every active button of the scene it is in, scene loads
// and advances of game minutes, each followed by a few frames. Counted: crashes (the program
// dies or stops answering), sanitizer reports, error lines in the log by kind, refused
// requests, and stuck states: a person in a trip mode that has not moved for ten game minutes,
// a scene with no control left to use (no active button), and a player in the game scene that
// does not answer its movement stick (pushed forward for a game second, the controller does not
// read it or the player neither moves nor runs) while nothing covers the stick and the player is
// not knocked out, seated or riding.
// Each run is recorded (--record); a failing run keeps its recording in DIR, a clean one
// removes it. Error lines listed in tests/monkey/expected_errors.txt (one regular expression a
// line) are intended and do not fail the run. Exit code 0 for a clean run, 1 otherwise.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/driver_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using st::e2e::DriverProcess;

struct Config {
    std::uint64_t seed = 1;
    long long events = 2000;
    std::vector<std::string> scenes = {"GameScene", "TitleScene", "CharacterSelectScene", "NowLoading",
                                       "PlayerTest", "TownView", "DriverTest"};
    std::string fixed_dt = "0.1";
    fs::path out = fs::temp_directory_path() / "schooltown-monkey";
    std::string assets;  // the program's default when empty
};

std::vector<std::string> ProgramArgs(const Config& c, const fs::path& record) {
    std::vector<std::string> args = {"--fixed-dt", c.fixed_dt, "--record", record.string(), "--data-dir",
                                     (c.out / "data").string()};
    if (!c.assets.empty()) args.insert(args.end(), {"--assets", c.assets});
    return args;
}

struct Counts {
    long long events = 0, requests = 0, refused = 0, frames = 0, loads = 0;
    long long crashes = 0, sanitizer_reports = 0, stuck = 0, unexpected_errors = 0, stick_probes = 0;
    std::map<std::string, long long> errors_by_kind;  // digits folded, so one kind per message
    std::vector<std::string> problems;
};

std::string Kind(const std::string& text) {
    std::string k = std::regex_replace(text, std::regex("[0-9]+(\\.[0-9]+)?"), "N");
    return k.size() > 160 ? k.substr(0, 160) + "..." : k;
}

std::vector<std::regex> ExpectedErrors() {
    std::vector<std::regex> out;
    std::ifstream in(std::string(ST_SOURCE_DIR) + "/tests/monkey/expected_errors.txt");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') out.emplace_back(line);
    return out;
}

class Monkey {
public:
    Monkey(const Config& c, Counts& counts)
        : c_(c), n_(counts), rng_(c.seed), expected_(ExpectedErrors()),
          record_(c.out / ("monkey-seed" + std::to_string(c.seed) + ".jsonl")),
          reports_(c.out / ("sanitizer-seed" + std::to_string(c.seed))),
          p_(ProgramArgs(c, record_),
             {"ASAN_OPTIONS=log_path=" + reports_.string() + ":detect_leaks=0",
              "UBSAN_OPTIONS=log_path=" + reports_.string() + ":print_stacktrace=1"},
             (c.out / ("stderr-seed" + std::to_string(c.seed) + ".txt")).string()) {}

    bool Run() {
        if (!p_.started()) return Problem("the program did not start");
        try {
            Load(c_.scenes[0]);
            while (n_.events < c_.events) {
                OneEvent();
                ++n_.events;
                if (n_.events % 50 == 0) Observe();
            }
            Observe();
            Request({{"cmd", "quit"}});
        } catch (const std::exception& e) {
            ++n_.crashes;
            Problem(std::string("crash or hang: ") + e.what());
        }
        const int code = p_.Finish(60);
        if (code != 0 && n_.crashes == 0) {
            ++n_.crashes;
            Problem("the program ended with " + std::to_string(code));
        }
        CountSanitizerReports();
        const bool clean = n_.crashes == 0 && n_.sanitizer_reports == 0 && n_.stuck == 0 && n_.unexpected_errors == 0;
        std::error_code ec;
        if (clean) {
            fs::remove(record_, ec);
            fs::remove(c_.out / ("stderr-seed" + std::to_string(c_.seed) + ".txt"), ec);
        }
        return clean;
    }
    const fs::path& recording() const { return record_; }

private:
    bool Problem(const std::string& what) {
        if (n_.problems.size() < 50) n_.problems.push_back("event " + std::to_string(n_.events) + ": " + what);
        return false;
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <class T>
    const T& Pick(const std::vector<T>& v) { return v[std::size_t(Int(0, int(v.size()) - 1))]; }

    json Request(const json& req, double timeout = 300) {
        ++n_.requests;
        json reply = p_.Request(req, timeout);
        if (reply.value("ok", false) != true) ++n_.refused;
        if (reply.contains("frame")) {
            n_.frames = reply["frame"].get<long long>();
            time_ = reply.value("time", time_);
        }
        return reply;
    }
    void Step(int frames) { Request({{"cmd", "step"}, {"frames", frames}}); }

    void Load(const std::string& scene) {
        ++n_.loads;
        Request({{"cmd", "load"}, {"scene", scene}});
        const json s = Request({{"cmd", "screen"}});
        width_ = s.value("width", 1280);
        height_ = s.value("height", 590);
        FindButtons();
        persons_.clear();
        fingers_.clear();
        mouse_down_ = false;
    }

    // The scene's buttons; looked up again as the monkey goes, since a press may change scenes.
    void FindButtons() {
        buttons_.clear();
        const json objects = Request({{"cmd", "objects"}, {"component", "Button"}});
        for (const auto& p : objects["paths"]) buttons_.push_back(p);
    }

    json At() { return {{"x", Int(0, width_ - 1)}, {"y", Int(0, height_ - 1)}}; }

    void Touch() {
        // Up to three fingers: put one down, move one, or lift one.
        const int choice = Int(0, 2);
        if ((choice == 0 && fingers_.size() < 3) || fingers_.empty()) {
            int id = 0;
            while (fingers_.count(id)) ++id;
            fingers_.insert(id);
            json r = {{"cmd", "touch"}, {"id", id}, {"phase", "down"}};
            r.update(At());
            Request(r);
        } else {
            const int id = *std::next(fingers_.begin(), Int(0, int(fingers_.size()) - 1));
            const bool up = choice == 2;
            json r = {{"cmd", "touch"}, {"id", id}, {"phase", up ? "up" : "move"}};
            r.update(At());
            Request(r);
            if (up) fingers_.erase(id);
        }
        Step(Int(1, 3));
    }

    void Pointer() {
        json r = {{"cmd", "pointer"}, {"button", Chance(0.8) ? 0 : Int(1, 4)}};
        r.update(At());
        r["phase"] = mouse_down_ ? (Chance(0.5) ? "move" : "up") : (Chance(0.6) ? "down" : "move");
        if (r["phase"] == "down") mouse_down_ = true;
        if (r["phase"] == "up") mouse_down_ = false;
        if (r["phase"] != "move" && r["button"] != 0) mouse_down_ = false;  // only the left one is tracked
        Request(r);
        Step(Int(1, 2));
    }

    void Key() {
        static const std::vector<std::string> keys = {"W", "A", "S", "D", "Space", "Return", "Escape", "Left", "Right",
                                                      "Up", "Down", "E", "Q", "F", "1", "2", "LeftShift", "Tab"};
        const std::string key = Pick(keys);
        Request({{"cmd", "key"}, {"key", key}, {"phase", "down"}});
        Step(Int(1, 8));
        Request({{"cmd", "key"}, {"key", key}, {"phase", "up"}});
        Step(1);
    }

    void Axis() {
        static const std::vector<std::string> axes = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
        static const std::vector<double> extremes = {-1.0, 1.0, 0.0, -1e6, 1e6};
        const std::string axis = Pick(axes);
        if (Chance(0.3)) Request({{"cmd", "axis"}, {"name", axis}, {"clear", true}});
        else Request({{"cmd", "axis"}, {"name", axis}, {"value", Pick(extremes)}});
        Step(Int(1, 8));
    }

    void Press() {
        if (buttons_.empty()) return Step(1);
        Request({{"cmd", "press"}, {"path", Pick(buttons_)}});
        Step(Int(1, 3));
    }

    void OneEvent() {
        const int roll = Int(0, 999);
        if (roll < 250) Touch();
        else if (roll < 400) Pointer();
        else if (roll < 550) Key();
        else if (roll < 700) Axis();
        else if (roll < 985) Press();
        else if (roll < 995) Request({{"cmd", "advance"}, {"seconds", Int(10, 60)}});
        else Load(Pick(c_.scenes));
    }

    // Error lines since the last look, persons that should move but do not, usable controls.
    void Observe() {
        const json log = Request({{"cmd", "log"}, {"since", log_next_}});
        log_next_ = log.value("next", log_next_);
        for (const auto& line : log["lines"]) {
            if (line.value("error", false) != true) continue;
            const std::string text = line.value("text", std::string());
            ++n_.errors_by_kind[Kind(text)];
            bool expected = false;
            for (const std::regex& r : expected_) expected = expected || std::regex_search(text, r);
            if (!expected) {
                ++n_.unexpected_errors;
                Problem("error line: " + text.substr(0, 300));
            }
        }
        static const std::set<int> trips = {5, 6, 7, 10, 11, 13, 16, 17};
        const json persons = Request({{"cmd", "objects"}, {"component", "Person"}});
        for (const auto& path : persons["paths"]) {
            const json found = Request({{"cmd", "find"}, {"path", path}});
            if (found.value("active", false) != true) continue;
            const json mode = Request({{"cmd", "get"}, {"path", path}, {"component", "Person"}, {"field", "personMode"}});
            const int m = mode.value("value", 0);
            PersonSeen& seen = persons_[path.get<std::string>()];
            if (seen.mode != m || seen.position != found["position"]) {
                seen = {m, found["position"], time_, false};
            } else if (trips.count(m) && !seen.reported && time_ - seen.since >= 600) {
                seen.reported = true;
                ++n_.stuck;
                Problem(path.get<std::string>() + " has not moved for ten game minutes in mode " + std::to_string(m));
            }
        }
        FindButtons();
        if (++observations_ % 4 == 0) ProbeStick();
        bool usable = false;
        for (const std::string& b : buttons_) {
            const json found = Request({{"cmd", "find"}, {"path", b}});
            if (found.value("active", false)) {
                usable = true;
                break;
            }
        }
        // A start button hides its screen's buttons while the next scene loads in the background,
        // which takes real time (a navmesh bake on the sanitizer build): only a minute without
        // any active button counts.
        const auto now = std::chrono::steady_clock::now();
        if (buttons_.empty() || usable) {
            no_control_since_.reset();
        } else if (!no_control_since_) {
            no_control_since_ = now;
        } else if (now - *no_control_since_ > std::chrono::seconds(60)) {
            no_control_since_.reset();
            ++n_.stuck;
            Problem("no button of the scene has been active for a minute (" + std::to_string(buttons_.size()) +
                    " buttons, such as " + buttons_[0] + "): the player has no control left");
        }
    }

    // In a scene with the player and a movement stick: lets go of everything the monkey holds,
    // pushes the stick forward for a game second and checks that the player answers.
    void ProbeStick() {
        static constexpr const char* kPlayer = "PlayerGroup/Player";
        static const std::set<int> unanswering_states = {3, 7};  // seated, knocked out
        const json sticks = Request({{"cmd", "objects"}, {"component", "TouchStick"}});
        const json player = Request({{"cmd", "find"}, {"path", kPlayer}});
        if (sticks["paths"].empty() || player.value("active", false) != true) return;
        auto field = [&](const char* name) {
            return Request({{"cmd", "get"}, {"path", kPlayer}, {"component", "PlayerMoveController"}, {"field", name}})["value"];
        };
        // Every finger the driver may hold, not only those the monkey counts: a scene load makes
        // it forget its fingers, and the program's input may still hold them.
        for (int id = 0; id < 10; ++id) p_.Request({{"cmd", "touch"}, {"id", id}, {"phase", "up"}, {"x", 0}, {"y", 0}});
        fingers_.clear();
        p_.Request({{"cmd", "pointer"}, {"phase", "up"}, {"x", 0}, {"y", 0}, {"button", 0}});
        mouse_down_ = false;
        for (const char* axis : {"Horizontal", "Vertical"}) Request({{"cmd", "axis"}, {"name", axis}, {"clear", true}});
        Step(2);
        if (field("isVehicleRide") == true || unanswering_states.count(field("playerState").get<int>())) return;
        // The player's own stick and its centre, if nothing lies over it there.
        const json own = field("_movementJoystick");
        if (!own.is_string()) return;
        const std::string stick = own;
        const json layout = Request({{"cmd", "layout"}});
        double cx = -1, cy = -1, h = 0;
        for (const auto& r : layout["rects"]) {
            if (r.value("path", std::string()) != stick) continue;
            const json& rect = r["rect"];
            cx = rect[0].get<double>() + rect[2].get<double>() / 2;
            cy = rect[1].get<double>() + rect[3].get<double>() / 2;
            h = rect[3].get<double>();
        }
        if (cx < 0 || Request({{"cmd", "hit"}, {"x", cx}, {"y", cy}}).value("path", json()) != stick) return;
        const json before = Request({{"cmd", "find"}, {"path", kPlayer}})["position"];
        if (Request({{"cmd", "touch"}, {"id", 0}, {"phase", "down"}, {"x", cx}, {"y", cy}}).value("ok", false) != true) return;
        Step(1);
        Request({{"cmd", "touch"}, {"id", 0}, {"phase", "move"}, {"x", cx}, {"y", cy - h / 2}});
        Step(10);
        const double read = field("controllerMoveY").get<double>();
        const int state = field("playerState").get<int>();
        const json after = Request({{"cmd", "find"}, {"path", kPlayer}})["position"];
        Request({{"cmd", "touch"}, {"id", 0}, {"phase", "up"}, {"x", cx}, {"y", cy - h / 2}});
        Step(1);
        // A scene that a background load made active meanwhile has another player and stick.
        if (field("_movementJoystick") != own) return;
        ++n_.stick_probes;
        const double moved = std::hypot(after[0].get<double>() - before[0].get<double>(),
                                        after[2].get<double>() - before[2].get<double>());
        // Up on the screen is forward on the stick; a player against a wall still runs on the spot.
        if (read < 0.5 || (moved < 0.2 && state != 1 && state != 2)) {
            ++n_.stuck;
            Problem("the player does not answer its stick " + stick + " (read " + std::to_string(read) + ", state " +
                    std::to_string(state) + ", moved " + std::to_string(moved) + ", input type " +
                    field("inputType").dump() + ")");
        }
    }

    void CountSanitizerReports() {
        for (const auto& e : fs::directory_iterator(c_.out)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(reports_.filename().string(), 0) != 0) continue;
            std::ifstream in(e.path());
            std::string text{std::istreambuf_iterator<char>(in), {}};
            if (text.find("ERROR:") != std::string::npos || text.find("runtime error") != std::string::npos) {
                ++n_.sanitizer_reports;
                Problem("sanitizer report in " + e.path().string());
            }
        }
    }

    struct PersonSeen {
        int mode = -1;
        json position;
        double since = 0;
        bool reported = false;
    };

    const Config& c_;
    Counts& n_;
    std::mt19937_64 rng_;
    std::vector<std::regex> expected_;
    fs::path record_, reports_;
    DriverProcess p_;
    int width_ = 1280, height_ = 590;
    std::vector<std::string> buttons_;
    std::set<int> fingers_;
    bool mouse_down_ = false;
    std::uint64_t log_next_ = 0;
    long long observations_ = 0;
    std::optional<std::chrono::steady_clock::time_point> no_control_since_;
    double time_ = 0;
    std::map<std::string, PersonSeen> persons_;
};

bool ParseArgs(int argc, char** argv, Config& c) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--seed") c.seed = std::stoull(v);
        else if (a == "--events") c.events = std::stoll(v);
        else if (a == "--fixed-dt") c.fixed_dt = v;
        else if (a == "--out") c.out = v;
        else if (a == "--assets") c.assets = v;
        else if (a == "--scenes") {
            c.scenes.clear();
            std::stringstream s(v);
            for (std::string name; std::getline(s, name, ',');) c.scenes.push_back(name);
        } else return false;
    }
    return argc % 2 == 1 && !c.scenes.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Config c;
    if (!ParseArgs(argc, argv, c)) {
        std::fprintf(stderr, "usage: monkey [--seed N] [--events N] [--scenes A,B] [--fixed-dt DT] [--out DIR] [--assets DIR]\n");
        return 2;
    }
    fs::create_directories(c.out);
    Counts n;
    const auto start = std::chrono::steady_clock::now();
    Monkey monkey(c, n);
    const bool clean = monkey.Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("monkey seed %llu: %lld events, %lld requests (%lld refused), %lld frames, %lld scene loads in %.1f s\n",
                (unsigned long long)c.seed, n.events, n.requests, n.refused, n.frames, n.loads, seconds);
    std::printf("  crashes %lld, sanitizer reports %lld, stuck states %lld, unexpected error lines %lld, stick probes %lld\n",
                n.crashes, n.sanitizer_reports, n.stuck, n.unexpected_errors, n.stick_probes);
    for (const auto& [kind, count] : n.errors_by_kind) std::printf("  error line x%lld: %s\n", count, kind.c_str());
    for (const std::string& p : n.problems) std::printf("  problem: %s\n", p.c_str());
    if (!clean) std::printf("  replay: schooltown --replay %s --drive\n", monkey.recording().c_str());
    return clean ? 0 : 1;
}
