// A school day driven through the built program: start-up, everybody seated, "Go Home" with
// everybody hidden at the subway, "Go to school" and everybody seated again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/driver_process.h"

namespace st::e2e {
namespace {

using nlohmann::json;

// Compared with the plain integers the driver returns for personMode, so they must stay equal to
// the program's own values.
constexpr int kNormal = 0, kGohome = 5, kGoSchool = 6, kWaitingToAppear = 8;
constexpr int kIdle = 0, kSit = 3;

// The number is the position in the test's list and selects a seat; the subway entrance goes by
// iNo, which is read from the program.
struct Member {
    std::string path;
    bool student;
    int number;  // list position: seat 11 + i for students, 7 + i for teachers
};

// Twelve students and three teachers, which with the offsets above take student seats 11 to 22 and
// teacher seats 7 to 9.
std::vector<Member> Everybody() {
    std::vector<Member> all;
    for (int i = 0; i < 12; ++i) all.push_back({"Students/Student" + std::to_string(i), true, i});
    for (int i = 0; i < 3; ++i) all.push_back({"Teachers/Teacher" + std::to_string(i), false, i});
    return all;
}

class SchoolDayE2E : public ::testing::Test {
protected:
    // The process starts here with data_dir as an argument, so data_dir must stay declared before
    // p. The process id in the name keeps simultaneous runs apart.
    SchoolDayE2E()
        : data_dir(std::filesystem::temp_directory_path() / ("school_day_e2e_" + std::to_string(::getpid()))),
          // Frames of 0.1 s: a person runs 0.35 units a frame, well inside the arrival radius of 1.
          p({"--data-dir", data_dir.string(), "--fixed-dt", "0.1"}) {}
    ~SchoolDayE2E() override {
        // With an error code remove_all reports a failed removal there and does not throw one out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(data_dir, ignored);
    }

    json Ok(const json& request) {
        json reply = p.Request(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    json Field(const std::string& path, const std::string& component, const std::string& field) {
        return Ok({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    int Mode(const Member& m) { return Field(m.path, "Person", "personMode").get<int>(); }
    json Find(const Member& m) { return Ok({{"cmd", "find"}, {"path", m.path}}); }
    void Event(int id) {
        Ok({{"cmd", "call"}, {"path", "Root/GameManager"}, {"component", "GameManager"}, {"op", "ExecutionEvent"}, {"args", {id}}});
    }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }

    // Compares each axis on its own. The tolerance of 0.0001 is far below the arrival radius of 1,
    // so a person who merely came close to a seat does not pass.
    static bool Near(const json& a, const json& b) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(a[k].get<double>() - b[k].get<double>()) > 1e-4) return false;
        return true;
    }

    void ExpectSeated(const char* when) {
        // The seats are read from the running program, so the test holds no coordinates of its
        // own.
        const json student_seats = Field("PlaceInfo", "PlaceInfo", "student_seatList");
        const json teacher_seats = Field("PlaceInfo", "PlaceInfo", "teacher_seatList");
        for (const Member& m : Everybody()) {
            EXPECT_EQ(Mode(m), kNormal) << m.path << " " << when;
            // In the same normal mode students sit while teachers stay idle.
            EXPECT_EQ(Field(m.path, "Person", "personState").get<int>(), m.student ? kSit : kIdle) << m.path;
            // Student0 belongs on student seat 11 and Teacher2 on teacher seat 9.
            const json seat = m.student ? student_seats[std::size_t(11 + m.number)] : teacher_seats[std::size_t(7 + m.number)];
            const json found = Find(m);
            EXPECT_EQ(found["active"], true) << m.path;
            EXPECT_TRUE(Near(found["position"], seat)) << m.path << " at " << found["position"] << ", seat " << seat;
        }
    }

    std::filesystem::path data_dir;
    DriverProcess p;
};

TEST_F(SchoolDayE2E, StartUpSeatsEveryoneGoHomeHidesThemAndGoToSchoolBringsThemBack) {
    ASSERT_TRUE(p.started());
    Ok({{"cmd", "load"}, {"scene", "SchoolDayTest"}});
    Ok({{"cmd", "step"}, {"frames", 1}});
    for (const Member& m : Everybody()) {
        EXPECT_EQ(Mode(m), kGoSchool) << m.path;
        EXPECT_EQ(Find(m)["active"], true) << m.path;
    }
    // At 0.1 s a frame this is 600 frames, enough to run about 210 units at 0.35 a frame.
    Advance(60);
    ExpectSeated("after the start-up");

    Event(1);
    Ok({{"cmd", "step"}, {"frames", 1}});
    for (const Member& m : Everybody()) EXPECT_EQ(Mode(m), kGohome) << m.path;
    Advance(60);
    const json entrances = Field("PlaceInfo", "PlaceInfo", "subway_entrance_list");
    for (const Member& m : Everybody()) {
        EXPECT_EQ(Mode(m), kWaitingToAppear) << m.path;
        // A hidden person must still be found by path, since the position is checked while it is
        // inactive.
        const json found = Find(m);
        EXPECT_EQ(found["active"], false) << m.path;
        const int iNo = Field(m.path, "Person", "iNo").get<int>();
        // An odd iNo leads to entrance 4 and an even one to entrance 2, so 7 goes to 4 and 0 to 2.
        EXPECT_TRUE(Near(found["position"], entrances[iNo % 2 != 0 ? 4 : 2])) << m.path;
    }

    Event(0);
    // No frame is stepped after this event, unlike after going home, so the call itself must have
    // changed the modes.
    for (const Member& m : Everybody()) EXPECT_EQ(Mode(m), kGoSchool) << m.path;
    Advance(60);
    ExpectSeated("after going to school again");

    // No call into a behaviour ended in a fault on the way.
    const json log = Ok({{"cmd", "log"}, {"since", 0}});
    // Finding the line about the initial placement shows that the log reaches back to the start;
    // with an empty log the search for faults would pass without having looked at anything.
    bool placed = false;
    for (const json& line : log["lines"]) {
        const std::string text = line["text"].get<std::string>();
        if (text == "GameManager::キャラクターの初期配置をする") placed = true;
        // Only error lines that name one of these entry points fail the test; other errors are let
        // through.
        if (line["error"] == true) {
            for (const char* entry : {".Start: ", ".Update: ", ".sequence: ", ".Invoke: ", ".ExecutionEvent: "})
                EXPECT_EQ(text.find(entry), std::string::npos) << text;
        }
    }
    EXPECT_TRUE(placed);
    Ok({{"cmd", "quit"}});
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace st::e2e
