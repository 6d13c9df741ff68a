// The soak run: the game scene fast-forwarded through game hours with the day's commands on a
// schedule, measuring the program's resident memory and frame time each game hour and counting
// error lines by kind.
//
//   soak [--hours N] [--fixed-dt DT] [--out DIR]
//
// Schedule of each game day: 08:00 to school, 10:00 toilet, 12:00 restaurant, 14:00 PC room,
// 16:00 home, 20:00 to school (and back home at 22:00). Commands go in as the menu's buttons
// would send them (GameManager.ExecutionEvent / ExecuteCommand). At 09:00, 11:00, 13:00, 15:00
// and 21:00, while the students are out, the player picks a fight: it is put beside a shown
// student and kicks it twice (button A), then stays beside it for two game minutes while the
// student, and the teachers it reports to, fight back; a player knocked out continues
// (GameManager.Continue). Exit code 0 when resident memory after the last hour is
// within 5 % of hour 1 and no error line appeared.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/driver_process.h"

namespace {

using nlohmann::json;
using st::e2e::DriverProcess;

long ResidentKiB(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

json Ok(DriverProcess& p, const json& req) {
    json r = p.Request(req, 1200);
    if (r.value("ok", false) != true) std::fprintf(stderr, "soak: %s -> %s\n", req.dump().c_str(), r.dump().c_str());
    return r;
}

json Get(DriverProcess& p, const char* field) {
    return Ok(p, {{"cmd", "get"}, {"path", "Root/GameManager"}, {"component", "GameManager"}, {"field", field}})["value"];
}

constexpr const char* kPlayer = "PlayerGroup/Player";

struct FightCounts {
    int fights = 0, kicks = 0, knocked_out = 0, persons_hurt = 0, no_student = 0;
};

// The player kicks the first shown student twice and stays beside it for two game minutes; a
// knocked-out player continues. Counts what happened.
void Fight(DriverProcess& p, FightCounts& n) {
    const json persons = Ok(p, {{"cmd", "objects"}, {"component", "Person"}});
    std::string victim;
    json at;
    for (const json& path : persons["paths"]) {
        if (path.get<std::string>().find("/Students/") == std::string::npos) continue;
        const json found = p.Request({{"cmd", "find"}, {"path", path}});
        const json hp = p.Request({{"cmd", "get"}, {"path", path}, {"component", "Person"}, {"field", "iHP"}});
        if (found.value("active", false) && hp.value("value", 0) > 0) {
            victim = path.get<std::string>();
            at = found["position"];
            break;
        }
    }
    if (victim.empty()) {
        ++n.no_student;
        return;
    }
    ++n.fights;
    const int hp_before = Ok(p, {{"cmd", "get"}, {"path", victim}, {"component", "Person"}, {"field", "iHP"}})["value"];
    for (int half_second = 0; half_second < 240; ++half_second) {
        const json found = Ok(p, {{"cmd", "find"}, {"path", victim}});
        if (found.value("active", false)) at = found["position"];
        // Half a unit off the student, well inside its sensor and its reach.
        Ok(p, {{"cmd", "transform"}, {"path", kPlayer},
               {"position", {at[0].get<double>() + 0.5, at[1].get<double>(), at[2].get<double>()}}});
        // Two hits leave the student alive to report the player; the teachers come then.
        const json hp_now = Ok(p, {{"cmd", "get"}, {"path", victim}, {"component", "Person"}, {"field", "iHP"}});
        if (hp_now["value"].get<int>() > hp_before - 50 &&
            p.Request({{"cmd", "press"}, {"path", "Canvases/CanvasUI/ButtonA"}}).value("ok", false))
            ++n.kicks;
        Ok(p, {{"cmd", "step"}, {"frames", 5}});
        const json hp = Ok(p, {{"cmd", "get"}, {"path", kPlayer}, {"component", "PlayerMoveController"}, {"field", "iHp"}});
        if (hp["value"] == 0) {
            ++n.knocked_out;
            Ok(p, {{"cmd", "call"}, {"path", "Root/GameManager"}, {"component", "GameManager"}, {"op", "Continue"}});
            Ok(p, {{"cmd", "step"}, {"frames", 1}});
        }
    }
    const int hp_after = Ok(p, {{"cmd", "get"}, {"path", victim}, {"component", "Person"}, {"field", "iHP"}})["value"];
    if (hp_after < hp_before) ++n.persons_hurt;
}

}  // namespace

int main(int argc, char** argv) {
    int hours = 24;
    std::string fixed_dt = "0.1";
    std::filesystem::path out = std::filesystem::temp_directory_path() / "schooltown-soak";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--hours") hours = std::stoi(argv[i + 1]);
        else if (a == "--fixed-dt") fixed_dt = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
    }
    std::filesystem::create_directories(out);
    DriverProcess p({"--fixed-dt", fixed_dt, "--data-dir", (out / "data").string()});
    if (!p.started()) return 1;
    Ok(p, {{"cmd", "load"}, {"scene", "GameScene"}});
    const std::map<int, std::pair<const char*, int>> schedule = {
        {8, {"ExecutionEvent", 0}},  {10, {"ExecuteCommand", 6}}, {12, {"ExecuteCommand", 5}},
        {14, {"ExecuteCommand", 2}}, {16, {"ExecutionEvent", 1}}, {20, {"ExecutionEvent", 0}},
        {22, {"ExecutionEvent", 1}},
    };
    const std::set<int> fight_hours = {9, 11, 13, 15, 21};
    FightCounts fights;
    std::map<std::string, long> errors;
    std::uint64_t log_next = 0;
    long rss_hour1 = 0, rss_last = 0;
    std::printf("hour  clock  RSS MiB  ms/frame  errors\n");
    const double game_hour_seconds = 600;  // one game minute is ten seconds
    for (int h = 1; h <= hours; ++h) {
        const auto start = std::chrono::steady_clock::now();
        const json before = Ok(p, {{"cmd", "step"}, {"frames", 0}});
        // The game hour in steps of ten game minutes, with the command due at the clock's hour.
        for (int part = 0; part < 6; ++part) {
            const int clock = Get(p, "iHour").get<int>();
            if (part == 0 && schedule.count(clock)) {
                const auto& [op, arg] = schedule.at(clock);
                Ok(p, {{"cmd", "call"}, {"path", "Root/GameManager"}, {"component", "GameManager"}, {"op", op}, {"args", {arg}}});
            }
            if (part == 0 && fight_hours.count(clock)) Fight(p, fights);
            Ok(p, {{"cmd", "advance"}, {"seconds", game_hour_seconds / 6}});
        }
        const json after = Ok(p, {{"cmd", "step"}, {"frames", 0}});
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                          double(after["frame"].get<long long>() - before["frame"].get<long long>());
        const json log = Ok(p, {{"cmd", "log"}, {"since", log_next}});
        log_next = log.value("next", log_next);
        long hour_errors = 0;
        for (const auto& line : log["lines"]) {
            if (line.value("error", false) != true) continue;
            ++hour_errors;
            ++errors[std::regex_replace(line["text"].get<std::string>(), std::regex("[0-9]+"), "N").substr(0, 160)];
        }
        const long rss = ResidentKiB(p.pid());
        if (h == 1) rss_hour1 = rss;
        rss_last = rss;
        std::printf("%4d  %02d:%02d  %7.1f  %8.3f  %ld\n", h, Get(p, "iHour").get<int>(), Get(p, "iMinute").get<int>(),
                    double(rss) / 1024.0, ms, hour_errors);
        std::fflush(stdout);
    }
    Ok(p, {{"cmd", "quit"}});
    const int code = p.Finish(120);
    const double growth = rss_hour1 > 0 ? 100.0 * double(rss_last - rss_hour1) / double(rss_hour1) : 0;
    std::printf("RSS hour 1 %.1f MiB, hour %d %.1f MiB (%+.1f %%); exit code %d\n", double(rss_hour1) / 1024.0, hours,
                double(rss_last) / 1024.0, growth, code);
    std::printf("fights %d (A pressed %d times, students hurt in %d, player knocked out %d times; no student shown "
                "at %d fight hours)\n",
                fights.fights, fights.kicks, fights.persons_hurt, fights.knocked_out, fights.no_student);
    for (const auto& [kind, count] : errors) std::printf("error line x%ld: %s\n", count, kind.c_str());
    return (code == 0 && errors.empty() && growth <= 5.0) ? 0 : 1;
}
