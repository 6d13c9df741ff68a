// The game scene's school day through the built program: ten game minutes (100 s) after the
// start-up every student and teacher of the director's lists is at its seat (the swimmer on
// its lap in the pool), 100 s after "Go Home" everyone is hidden at its subway entrance, and
// "Go to school" brings them all back to their seats.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/driver_process.h"

namespace st::e2e {
namespace {

using nlohmann::json;

constexpr int kNormal = 0, kSwim = 3, kGohome = 5, kGoSchool = 6, kWaitingToAppear = 8;
constexpr int kTeacher = 1;
constexpr int kClassRoom = 0, kDojo = 1, kPool = 2;
constexpr double kTenGameMinutes = 100;
// A person snapped onto its seat stays on the navigation mesh: its agent moves the object to
// the mesh point nearest the seat, which lies up to the agent's radius (0.3) across (seats
// near desks) and the mesh's height above the floor off the seat point.
constexpr double kOnTheSeat = 0.5;

struct Member {
    std::string path;
    int type = 0, place = 0, position = 0, number = 0, default_state = 0;
    json route;  // a swimmer's lap
};

class GameSceneE2E : public ::testing::Test {
protected:
    GameSceneE2E()
        : data_dir(std::filesystem::temp_directory_path() / ("game_scene_e2e_" + std::to_string(::getpid()))),
          // Frames of 0.1 s: a running person covers 0.35 units a frame, well inside the arrival radius.
          p({"--data-dir", data_dir.string(), "--fixed-dt", "0.1"}) {}
    ~GameSceneE2E() override {
        std::error_code ignored;
        std::filesystem::remove_all(data_dir, ignored);
    }

    json Ok(const json& request) {
        json reply = p.Request(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    json Find(const std::string& path) { return Ok({{"cmd", "find"}, {"path", path}}); }
    void Event(int id) {
        Ok({{"cmd", "call"}, {"path", "Root/GameManager"}, {"component", "GameManager"}, {"op", "ExecutionEvent"},
            {"args", {id}}});
    }

    // The director's students and teachers, as the scene lists them.
    void ReadCast() {
        for (const char* list : {"studentPersonList", "teacherPersonList"}) {
            for (const json& path : Get("Root/GameManager", "GameManager", list)) {
                Member m;
                m.path = path.get<std::string>();
                m.type = Get(m.path, "Person", "personType").get<int>();
                m.place = Get(m.path, "Person", "personPlace").get<int>();
                m.position = Get(m.path, "Person", "iPositionNo").get<int>();
                m.number = Get(m.path, "Person", "iNo").get<int>();
                m.route = Get(m.path, "Person", "positionList");
                m.default_state = Get(m.path, "Person", "defaultState").get<int>();
                cast.push_back(m);
            }
        }
        ASSERT_GE(cast.size(), 15u);
    }

    json Seat(const Member& m) {
        const char* table = m.type == kTeacher        ? "teacher_seatList"
                            : m.place == kDojo       ? "student_dojoSeatList"
                            : m.place == kPool       ? "student_poolPositionList"
                            : m.place == kClassRoom  ? "student_seatList"
                                                     : nullptr;
        if (!table) throw std::runtime_error(m.path + " has no seat table");
        return Get("PlaceInfo", "PlaceInfo", table)[std::size_t(m.position)];
    }
    static bool Near(const json& a, const json& b, double eps) {
        for (std::size_t k = 0; k < 3; ++k)
            if (std::abs(a[k].get<double>() - b[k].get<double>()) > eps) return false;
        return true;
    }
    // Inside the box around the route's waypoints (grown by the arrival radius).
    static bool OnRoute(const json& position, const json& route) {
        for (std::size_t k = 0; k < 3; ++k) {
            double lo = 1e9, hi = -1e9;
            for (const json& w : route) {
                lo = std::min(lo, w[k].get<double>());
                hi = std::max(hi, w[k].get<double>());
            }
            const double v = position[k].get<double>();
            if (v < lo - 1.0 || v > hi + 1.0) return false;
        }
        return true;
    }

    void ExpectEveryoneAtSchool(const char* when) {
        int swimmers = 0;
        for (const Member& m : cast) {
            SCOPED_TRACE(m.path + " " + when);
            const json found = Find(m.path);
            EXPECT_EQ(found["active"], true);
            const int mode = Get(m.path, "Person", "personMode").get<int>();
            if (m.default_state == 11 /* Swim */) {
                ++swimmers;
                EXPECT_EQ(mode, kSwim);
                EXPECT_TRUE(OnRoute(found["position"], m.route)) << "swimming at " << found["position"];
            } else {
                EXPECT_EQ(mode, kNormal);
                EXPECT_EQ(Get(m.path, "Person", "personState"), m.default_state);
                EXPECT_TRUE(Near(found["position"], Seat(m), kOnTheSeat)) << "at " << found["position"] << ", seat " << Seat(m);
            }
        }
        EXPECT_GE(swimmers, 1);
    }

    std::filesystem::path data_dir;
    DriverProcess p;
    std::vector<Member> cast;
};

TEST_F(GameSceneE2E, EveryoneIsSeatedAfterTenGameMinutesGoesHomeAndComesBackToSchool) {
    ASSERT_TRUE(p.started());
    Ok({{"cmd", "load"}, {"scene", "GameScene"}});
    Ok({{"cmd", "step"}, {"frames", 1}});
    ReadCast();
    for (const Member& m : cast) EXPECT_EQ(Get(m.path, "Person", "personMode"), kGoSchool) << m.path;

    Ok({{"cmd", "advance"}, {"seconds", kTenGameMinutes}});
    ExpectEveryoneAtSchool("after the start-up");

    Event(1);
    Ok({{"cmd", "step"}, {"frames", 1}});
    for (const Member& m : cast) EXPECT_EQ(Get(m.path, "Person", "personMode"), kGohome) << m.path;
    Ok({{"cmd", "advance"}, {"seconds", kTenGameMinutes}});
    const json entrances = Get("PlaceInfo", "PlaceInfo", "subway_entrance_list");
    for (const Member& m : cast) {
        SCOPED_TRACE(m.path);
        EXPECT_EQ(Get(m.path, "Person", "personMode"), kWaitingToAppear);
        const json found = Find(m.path);
        EXPECT_EQ(found["active"], false);
        EXPECT_TRUE(Near(found["position"], entrances[m.number % 2 != 0 ? 4 : 2], 1e-3)) << found["position"];
    }

    Event(0);
    for (const Member& m : cast) EXPECT_EQ(Get(m.path, "Person", "personMode"), kGoSchool) << m.path;
    Ok({{"cmd", "advance"}, {"seconds", kTenGameMinutes}});
    ExpectEveryoneAtSchool("after going to school again");

    // No call into a behaviour ended in a fault on the way, and the scene loaded cleanly.
    const json log = Ok({{"cmd", "log"}, {"since", 0}});
    for (const json& line : log["lines"])
        EXPECT_NE(line["error"], true) << line["text"];
    Ok({{"cmd", "quit"}});
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace st::e2e
