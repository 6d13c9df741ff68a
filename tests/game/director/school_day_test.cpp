/*
 * Plays a school day with 12 students and 3 teachers: arrival, trips to the PC room, the
 * restaurant and the toilet, and the way home. Each test drives the director through
 * ExecutionEvent or ExecuteCommand, steps frames until the persons' modes show that the trip is
 * over, and then compares positions and states with the tables in PlaceInfo. Most tests start from
 * RunToSchool, because the commands are tried on persons who already sit at their places.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

Vec3 Entrance(const PlaceInfo& places, int k) { return places.subway_entrance_list[k]; }

// For positions that may carry rounding; where a person is snapped onto a table entry the tests
// compare exactly instead.
bool Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) { return glm::length(a - b) < eps; }

float Heading(const Person& p) { return p.transform().eulerAngles().y; }

class SchoolDayTest : public ::testing::Test {
protected:
    // The persons come first, because AddDirector hands the director the lists as filled so far.
    SchoolDayTest() {
        school.AddSchoolDay();
        school.AddDirector();
    }
    // Looks at students and teachers but not police, and stops at the first person who fails f.
    template <class F>
    bool Everyone(F f) {
        for (const List<Ref<Person>>* list : {&school.students, &school.teachers})
            for (const Ref<Person>& p : *list)
                if (!f(*p)) return false;
        return true;
    }
    // Normal is also the mode AddPerson gives by default, so this holds before the first frame too
    // and means arrival only once a trip has begun.
    bool Seated() {
        return Everyone([](Person& p) { return p.personMode == PersonMode::Normal; });
    }
    // Start-up, then the school run until everyone sits (or stands) at its place.
    bool RunToSchool() {
        // This frame puts everyone into GoSchool. Without it RunUntil, which tests its condition
        // before stepping, would return true at once with nobody moved.
        school.Tick();
        return school.RunUntil(120, [&] { return Seated(); });
    }
    // Both conditions count: a person on the way home is still active and in mode Gohome.
    bool AllHome() {
        return Everyone([](Person& p) {
            return p.personMode == PersonMode::WaitingToAppear && !p.gameObject().activeSelf();
        });
    }

    SchoolScene school;
};

TEST_F(SchoolDayTest, StartUpHidesEveryoneAtTheEntranceOfTheirParityAndSendsThemAllInOneFrame) {
    // Must exist before the first frame, since the messages are written during start-up.
    LogCapture log;
    school.Tick();
    EXPECT_TRUE(log.Contains("生徒 No:3 を最初の配置にする"));
    EXPECT_TRUE(log.Contains("教員 No:13 を最初の配置にする"));
    EXPECT_TRUE(log.Contains("生徒氏名:Student0 JP: 登校開始"));
    EXPECT_TRUE(Everyone([](Person& p) {
        return p.gameObject().activeSelf() && p.personMode == PersonMode::GoSchool;
    }));

    // The placement itself, without the first frame's steps of the agents.
    school.director->SetCharacterFirstPosition();
    const PlaceInfo& places = *school.placeInfo;
    for (int i = 0; i < 12; ++i) {
        Person& s = *school.students[i];
        // Odd numbers use entrance 4 and even ones entrance 2, so student 3 appears at 4 and
        // student 6 at 2.
        const int k = i % 2 == 1 ? 4 : 2;
        EXPECT_TRUE(Near(s.transform().position(), Entrance(places, k))) << "student " << i;
        EXPECT_NEAR(Heading(s), places.subway_entrance_angleList[k].y, 1e-3f);
        EXPECT_FALSE(s.gameObject().activeSelf());
        EXPECT_EQ(s.personMode, PersonMode::WaitingToAppear);
    }
    // Teachers have iNo 12, 13 and 14; the odd one uses entrance 3 here, not 4 as an odd student
    // would.
    const int teacher_entrance[] = {2, 3, 2};
    for (int i = 0; i < 3; ++i) {
        Person& t = *school.teachers[i];
        EXPECT_TRUE(Near(t.transform().position(), Entrance(places, teacher_entrance[i]))) << "teacher " << i;
        EXPECT_FALSE(t.gameObject().activeSelf());
        EXPECT_EQ(t.personMode, PersonMode::WaitingToAppear);
    }
}

TEST_F(SchoolDayTest, TheSchoolRunArrivesAndSnapsOntoTheSeatsWithTheDefaultState) {
    ASSERT_TRUE(RunToSchool());
    const PlaceInfo& places = *school.placeInfo;
    for (int i = 0; i < 12; ++i) {
        Person& s = *school.students[i];
        // Exact equality holds because arrival sets the table position itself; student 0 gets
        // entry 11 and student 11 gets entry 22.
        EXPECT_EQ(s.transform().position(), places.student_seatList[11 + i]) << "student " << i;
        EXPECT_NEAR(Heading(s), places.student_seatAngleList[11 + i].y, 1e-3f);
        EXPECT_EQ(s.personState, PersonState::Sit);
        EXPECT_EQ(AnimatorOf(s).currentState(), "Sit");
        EXPECT_TRUE(s.agent->isStopped);
    }
    for (int i = 0; i < 3; ++i) {
        Person& t = *school.teachers[i];
        EXPECT_EQ(t.transform().position(), places.teacher_seatList[7 + i]);
        EXPECT_EQ(t.personState, PersonState::Idle);
        EXPECT_EQ(AnimatorOf(t).currentState(), "Idle");
    }
}

TEST_F(SchoolDayTest, GoHomeThenGoToSchoolBeforeArrivalTurnsNobodyBack) {
    ASSERT_TRUE(RunToSchool());
    school.director->ExecutionEvent(1);
    // Four frames are one second, enough to be under way but not home, so event 0 meets persons
    // still in Gohome and must leave them so.
    school.Tick(4);
    school.director->ExecutionEvent(0);
    EXPECT_TRUE(Everyone([](Person& p) { return p.personMode == PersonMode::Gohome; }));
    ASSERT_TRUE(school.RunUntil(120, [&] { return AllHome(); }));
    const PlaceInfo& places = *school.placeInfo;
    for (const Ref<Person>& p : school.students)
        EXPECT_EQ(p->transform().position(), Entrance(places, p->iNo % 2 != 0 ? 4 : 2));

    // Home again already: a second "Go Home" keeps them waiting, so the next day still comes.
    school.director->ExecutionEvent(1);
    school.Tick();
    EXPECT_TRUE(AllHome());
    // The same event that was ignored on the way now works, because everyone is in
    // WaitingToAppear.
    school.director->ExecutionEvent(0);
    EXPECT_TRUE(Everyone([](Person& p) { return p.personMode == PersonMode::GoSchool; }));
    EXPECT_TRUE(school.RunUntil(120, [&] { return Seated(); }));
}

TEST_F(SchoolDayTest, PcRoomCommandSendsStudentsOneToTenAndTheRestaurantCommandEveryone) {
    ASSERT_TRUE(RunToSchool());
    // Kept from before the command, to show later that student 0, who is not sent, has not moved.
    const Vec3 student0 = school.students[0]->transform().position();
    school.director->ExecuteCommand(2);
    EXPECT_EQ(ToastCount(school.engine), 1);
    EXPECT_EQ(ToastText(school.engine), "特定の生徒がPCルームに行きます");
    for (int i = 0; i < 12; ++i) {
        Person& s = *school.students[i];
        const bool sent = i >= 1 && i <= 10;
        EXPECT_EQ(s.personMode, sent ? PersonMode::GoPcroom : PersonMode::Normal) << i;
        if (sent) {
            EXPECT_EQ(s.personState, PersonState::Walk);
            EXPECT_EQ(s.agent->speed, s.fWalkSpeed);
        }
    }
    // Waits for student 10 alone; the others sent may still be walking when the checks below run.
    ASSERT_TRUE(school.RunUntil(120, [&] { return school.students[10]->personMode == PersonMode::Normal; }));
    Person& typist = *school.students[10];
    EXPECT_EQ(typist.transform().position(), school.placeInfo->student_pcroomSeatList[10]);
    EXPECT_EQ(AnimatorOf(typist).currentState(), "Typing");
    // The state stays Idle while the animator plays Typing, so the two are checked separately.
    EXPECT_EQ(typist.personState, PersonState::Idle);
    EXPECT_EQ(school.students[0]->transform().position(), student0);

    school.director->ExecuteCommand(5);
    EXPECT_TRUE(Everyone([](Person& p) { return p.personMode == PersonMode::GoRestaurant && p.personState == PersonState::Run; }));
    ASSERT_TRUE(school.RunUntil(200, [&] {
        return Everyone([](Person& p) { return p.personMode == PersonMode::EatRestaurant; });
    }));
    Person& teacher = *school.teachers[2];
    // The third teacher has iNo 14 and sits on restaurant seat 14, while the classroom seats go by
    // iPositionNo.
    EXPECT_EQ(teacher.transform().position(), school.placeInfo->restaurant_seatList[14]);
    EXPECT_EQ(teacher.personState, PersonState::Sit);
    EXPECT_EQ(AnimatorOf(teacher).currentState(), "Sit");
}

TEST_F(SchoolDayTest, ToiletCommandSendsStudentsZeroToElevenAndBringsThemBack) {
    ASSERT_TRUE(RunToSchool());
    school.director->ExecuteCommand(6);
    EXPECT_EQ(ToastCount(school.engine), 0);
    for (const Ref<Person>& s : school.students) EXPECT_EQ(s->personMode, PersonMode::GoToilet);
    for (const Ref<Person>& t : school.teachers) EXPECT_EQ(t->personMode, PersonMode::Normal);
    // Normal returns only after the whole round trip, so the student is back on the classroom
    // seat: 11 + 5 = 16 for student 5.
    ASSERT_TRUE(school.RunUntil(120, [&] {
        for (const Ref<Person>& s : school.students)
            if (s->personMode != PersonMode::Normal) return false;
        return true;
    }));
    EXPECT_EQ(school.students[5]->transform().position(), school.placeInfo->student_seatList[16]);
}

TEST_F(SchoolDayTest, CommandsThreeAndFourAndEventsTwoToFourDoNothing) {
    ASSERT_TRUE(RunToSchool());
    struct Call {
        bool command;
        int id;
    };
    // True goes to ExecuteCommand and false to ExecutionEvent; 7, -1 and 10 try numbers beyond the
    // named ones. One scene serves all the calls, since none may change it.
    const Call calls[] = {{true, 3}, {true, 4}, {true, 7}, {true, -1}, {false, 2}, {false, 3}, {false, 4}, {false, 10}};
    for (const Call& c : calls) {
        LogCapture log;
        if (c.command) school.director->ExecuteCommand(c.id);
        else school.director->ExecutionEvent(c.id);
        school.Tick();
        EXPECT_TRUE(Seated()) << c.command << " " << c.id;
        EXPECT_TRUE(Everyone([](Person& p) { return p.gameObject().activeSelf() && p.agent->isStopped; }));
        EXPECT_EQ(ToastCount(school.engine), 0);
        EXPECT_TRUE(log.Errors().empty());
    }
}

}  // namespace
}  // namespace st::game::test
