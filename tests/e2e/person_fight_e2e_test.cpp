// Persons meeting the player on the real game scene, through the built program: the player walks
// onto the school approach while the students run to school, kicks the first one that comes
// within reach, the student is hurt and fights back, the teachers join and kick, and the
// player's hit points fall to 0; and a student answers a greeting with its bubble and a
// friendship point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e/driver_process.h"
#include "tests/engine/platform/temp_dir.h"

namespace st::e2e {
namespace {

using nlohmann::json;

constexpr const char* kPlayer = "PlayerGroup/Player";
constexpr int kModeAttack = 2;
constexpr int kStateDamage = 5, kStateAttack = 6;
constexpr int kPlayerKick = 4, kPlayerDie = 7;
constexpr int kStudentPower = 5;  // the students' kicks are set weaker than the teachers' (25)
constexpr double kReach = 1.4;

class PersonFightE2E : public ::testing::Test {
protected:
    PersonFightE2E() : p({"--data-dir", data_.path().string(), "--fixed-dt", "0.1"}) {}

    json Ok(const json& request) {
        json reply = p.Request(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    void Set(const std::string& path, const std::string& component, const std::string& field, const json& value) {
        Ok({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}});
    }
    void Step(int frames) { Ok({{"cmd", "step"}, {"frames", frames}}); }
    json Find(const std::string& path) { return Ok({{"cmd", "find"}, {"path", path}}); }
    static double Apart(const json& a, const json& b) {
        return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
    }
    std::vector<std::string> PersonsNamed(const std::string& part) {
        std::vector<std::string> out;
        const json reply = Ok({{"cmd", "objects"}, {"component", "Person"}});
        for (const json& path : reply["paths"])
            if (path.get<std::string>().find(part) != std::string::npos) out.push_back(path.get<std::string>());
        return out;
    }
    // The text of a person's speech bubble.
    std::string Bubble(const std::string& person) {
        return Get(Get(person, "Person", "textPersonMessage").get<std::string>(), "Text", "text").get<std::string>();
    }
    // Waits (up to `frames`) for a shown student within reach of the player.
    std::string StudentWithinReach(const std::vector<std::string>& students, int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            const json player = Find(kPlayer)["position"];
            for (const std::string& s : students) {
                const json found = Find(s);
                if (found["active"] == true && Apart(found["position"], player) < kReach) return s;
            }
        }
        return {};
    }
    void Load() {
        ASSERT_TRUE(p.started());
        Ok({{"cmd", "load"}, {"scene", "GameScene"}});
        Step(1);
    }
    // The player walks forward onto the approach the students take to school.
    void WalkOntoTheApproach() {
        const json before = Find(kPlayer)["position"];
        Ok({{"cmd", "axis"}, {"name", "Vertical"}, {"value", 1.0}});
        Step(8);
        Ok({{"cmd", "axis"}, {"name", "Vertical"}, {"clear", true}});
        Step(5);
        EXPECT_GT(Apart(Find(kPlayer)["position"], before), 2.0) << "the player did not walk";
    }

    st::test::TempDir data_;
    DriverProcess p;
};

TEST_F(PersonFightE2E, AKickedStudentFightsBackTheTeachersJoinAndThePlayerFalls) {
    Load();
    const std::vector<std::string> students = PersonsNamed("/Students/");
    const std::vector<std::string> teachers = PersonsNamed("/Teachers/");
    ASSERT_GE(students.size(), 10u);
    ASSERT_GE(teachers.size(), 2u);
    for (const std::string& s : students) Set(s, "Person", "attackPower", kStudentPower);
    WalkOntoTheApproach();

    const std::string victim = StudentWithinReach(students, 300);
    ASSERT_FALSE(victim.empty()) << "no student came within reach on its way to school";
    // The player's kick (the A button's state); its sensor sees it on the next physics step.
    Set(kPlayer, "PlayerMoveController", "playerState", kPlayerKick);
    Step(1);
    EXPECT_EQ(Get(victim, "Person", "iHP"), 75) << victim;
    EXPECT_EQ(Get(victim, "Person", "personState"), kStateDamage);
    EXPECT_EQ(Get(victim, "Person", "personMode"), kModeAttack);
    EXPECT_EQ(Bubble(victim), "It hurts");

    // The fight: the student strikes back, the report sends the teachers, they run to the player
    // and kick; the player's hit points fall to 0.
    bool teacher_kicked_in_reach = false;
    std::vector<bool> sent(teachers.size(), false);
    for (int half_seconds = 0; half_seconds < 120 && Get(kPlayer, "PlayerMoveController", "iHp") != 0; ++half_seconds) {
        Step(5);
        const json player = Find(kPlayer)["position"];
        for (std::size_t i = 0; i < teachers.size(); ++i) {
            const std::string& t = teachers[i];
            if (Get(t, "Person", "personMode") == kModeAttack) sent[i] = true;
            if (Get(t, "Person", "personState") == kStateAttack && Apart(Find(t)["position"], player) < kReach)
                teacher_kicked_in_reach = true;
        }
    }
    EXPECT_EQ(Get(kPlayer, "PlayerMoveController", "iHp"), 0);
    EXPECT_EQ(Get(kPlayer, "PlayerMoveController", "playerState"), kPlayerDie);
    EXPECT_TRUE(Get(victim, "Person", "isTeacherReport").get<bool>());
    for (std::size_t i = 0; i < teachers.size(); ++i) EXPECT_TRUE(sent[i]) << teachers[i] << " was not sent";
    EXPECT_TRUE(teacher_kicked_in_reach);

    // The player's log: the student's hits of 5 and at least one teacher's kick of 25.
    int student_hits = 0, teacher_hits = 0;
    int before = -1;
    const json log = Ok({{"cmd", "log"}, {"since", 0}});
    for (const json& line : log["lines"]) {
        const std::string text = line["text"];
        EXPECT_TRUE(line["error"] != true || (text.find("Person") == std::string::npos)) << text;
        if (text.rfind("Player Damage: Before HP:", 0) == 0) before = std::stoi(text.substr(25));
        if (text.rfind("Player Damage: After  HP:", 0) == 0 && before >= 0) {
            const int taken = before - std::stoi(text.substr(25));
            if (taken == kStudentPower) ++student_hits;
            if (taken == 25) ++teacher_hits;
        }
    }
    EXPECT_GE(student_hits, 1);
    EXPECT_GE(teacher_hits, 1);
    Ok({{"cmd", "quit"}});
    EXPECT_EQ(p.Finish(), 0);
}

TEST_F(PersonFightE2E, AStudentAnswersAGreetingWithItsBubbleAndAFriendshipPoint) {
    Load();
    const std::vector<std::string> students = PersonsNamed("/Students/");
    WalkOntoTheApproach();
    const std::string student = StudentWithinReach(students, 300);
    ASSERT_FALSE(student.empty());
    const int friendship = Get(student, "Person", "iFriendShip").get<int>();

    // Persons answer only from 15 s after their start-up: the greeting is put off.
    json r = Ok({{"cmd", "call"}, {"path", student}, {"component", "Person"}, {"op", "Action"}, {"args", {0}}});
    EXPECT_EQ(r["result"], -1);
    EXPECT_EQ(Bubble(student).rfind("ActionPerson: Please wait. After ", 0), 0u) << Bubble(student);
    Ok({{"cmd", "advance"}, {"seconds", 15.0}});

    r = Ok({{"cmd", "call"}, {"path", student}, {"component", "Person"}, {"op", "Action"}, {"args", {0}}});
    EXPECT_EQ(r["result"], 1);
    EXPECT_EQ(Bubble(student), "Hello.");
    EXPECT_EQ(Get(student, "Person", "iFriendShip"), friendship + 1);
    EXPECT_EQ(Get(student, "Person", "personState"), 15);  // Greet
    Ok({{"cmd", "quit"}});
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace st::e2e
