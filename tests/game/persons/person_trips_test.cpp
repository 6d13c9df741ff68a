/*
 * Sends one person of a simulated school to the toilet, the PC room, home and back to class, and
 * checks mode, state, destination, animation and message along the way. A trip starts with a Go
 * call, which picks the destination from a seat or entrance table; frames then pass until the
 * person's mode shows the arrival. The later cases cover calls made in the wrong mode, indices
 * outside the tables, a person without widgets, and the index arithmetic for waypoints.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

class PersonTripTest : public ::testing::Test {
protected:
    // Here 5 is iNo, which picks the toilet and PC room seats, and 16 is the position number,
    // which picks the classroom seat. One frame passes before the test body starts.
    PersonTripTest() : p(school.AddPerson({"Student", PersonType::Student, 5, 16, PersonState::Sit})) { school.Tick(); }
    bool Mode(PersonMode m) const { return p.personMode == m; }

    // Must stay declared above p: members are initialised in declaration order, and p is bound to
    // a person that school creates.
    SchoolScene school;
    Person& p;
};

TEST_F(PersonTripTest, ToiletVisitLastsTenSecondsThenTheStudentRunsBackToItsSeat) {
    p.GoToilet();
    EXPECT_EQ(p.personState, PersonState::Run);
    EXPECT_EQ(p.agent->speed, p.fRunSpeed);
    ASSERT_TRUE(school.RunUntil(60, [&] { return Mode(PersonMode::PissToilet); }));
    EXPECT_EQ(p.transform().position(), school.placeInfo->toilet_seatList[5]);
    // The transform reads its angles back wrapped, so the table's angle is wrapped too before the
    // two are compared.
    EXPECT_NEAR(p.transform().eulerAngles().y, WrapDegrees(school.placeInfo->toilet_seatAngleList[5].y), 1e-3f);
    EXPECT_EQ(p.personState, PersonState::Sit);
    EXPECT_EQ(MessageOf(p).text, "It was in time");

    // Still seated after 9.75 s and gone one frame later, which pins the end of the visit to a
    // single frame.
    school.RunSeconds(9.75f);
    EXPECT_TRUE(Mode(PersonMode::PissToilet));
    school.Tick();
    EXPECT_TRUE(Mode(PersonMode::GoSchool));
    EXPECT_EQ(MessageOf(p).text, "I come back to the classroom.");
    EXPECT_EQ(p.nextPosition, school.placeInfo->student_seatList[16]);
    ASSERT_TRUE(school.RunUntil(60, [&] { return Mode(PersonMode::Normal); }));
    EXPECT_EQ(p.transform().position(), school.placeInfo->student_seatList[16]);
    EXPECT_EQ(AnimatorOf(p).currentState(), "Sit");
}

TEST_F(PersonTripTest, GoSchoolOutsideWaitingToAppearOnlyWritesItsFirstLine) {
    LogCapture log;
    const Vec3 before = p.nextPosition;
    // The person is in Normal mode here, so both calls log that they begin and then leave mode and
    // destination alone.
    p.GoSchool();
    p.GoBackClassroom();
    EXPECT_TRUE(log.Contains("人No:5 GoSchool 登校処理開始"));
    EXPECT_TRUE(log.Contains("教室に戻る処理開始"));
    EXPECT_FALSE(log.Contains("学校へ向かいます"));
    EXPECT_TRUE(Mode(PersonMode::Normal));
    EXPECT_EQ(p.nextPosition, before);
}

TEST_F(PersonTripTest, AnIndexOutsideASeatTableKeepsThePreviousDestinationWithOneErrorLine) {
    struct Case {
        const char* trip;
        int iNo;
        const char* table;
    };
    // The index goes into iNo for the first three trips and into iPositionNo for school. The -1
    // row tests the lower bound, the others the upper one.
    const Case cases[] = {
        {"toilet", 18, "toilet_seatList"},
        {"pc", 16, "student_pcroomSeatList"},
        {"restaurant", 96, "restaurant_seatList"},
        {"school", -1, "student_seatList"},
        {"school", 32, "student_seatList"},  // the angle list is longer: still no seat
    };
    for (const Case& c : cases) {
        // Marker values, set again for each row, so a destination left by an earlier trip cannot
        // pass for a kept one.
        p.nextPosition = Vec3(1, 2, 3);
        p.nextRotation = Vec3(0, 45, 0);
        // A fresh capture per row makes the count of one error belong to this trip alone.
        LogCapture log;
        const std::string trip = c.trip;
        if (trip == "toilet") {
            p.iNo = c.iNo;
            p.GoToilet();
        } else if (trip == "pc") {
            p.iNo = c.iNo;
            p.GoPcroom();
        } else if (trip == "restaurant") {
            p.iNo = c.iNo;
            p.GoRestaurant();
        } else {
            p.iPositionNo = c.iNo;
            // GoSchool goes on to its seat lookup from this mode; in Normal it would stop after
            // its first log line and no error would appear.
            p.personMode = PersonMode::WaitingToAppear;
            p.GoSchool();
        }
        EXPECT_EQ(p.nextPosition, Vec3(1, 2, 3)) << c.table;
        EXPECT_EQ(p.nextRotation, Vec3(0, 45, 0)) << c.table;
        // The agent is still given a destination, the kept one, so a failed lookup does not cancel
        // the trip.
        EXPECT_EQ(p.agent->destination(), Vec3(1, 2, 3)) << c.table;
        ASSERT_EQ(log.Errors().size(), 1u) << c.table;
        // For the first row the line must contain "no entry 18 in toilet_seatList".
        EXPECT_NE(log.Errors()[0].find(std::string("no entry ") + std::to_string(c.iNo) + " in " + c.table),
                  std::string::npos)
            << log.Errors()[0];
    }
}

TEST_F(PersonTripTest, HomeByParityHiddenOnArrivalAndAnotherGoHomeKeepsItWaiting) {
    p.GoHome();
    EXPECT_TRUE(Mode(PersonMode::Gohome));
    EXPECT_EQ(p.nextPosition, school.placeInfo->subway_entrance_list[4]);  // iNo 5 is odd
    EXPECT_EQ(AnimatorOf(p).currentState(), "Walk");
    EXPECT_EQ(MessageOf(p).text, "Let's go home");
    EXPECT_EQ(p.agent->speed, p.studentSpeed);  // GoHome keeps the speed it had
    // Arrival both hides the object and sets WaitingToAppear, the mode from which GoSchool can
    // bring the person back.
    ASSERT_TRUE(school.RunUntil(200, [&] { return Mode(PersonMode::WaitingToAppear); }));
    EXPECT_FALSE(p.gameObject().activeSelf());
    EXPECT_EQ(p.transform().position(), school.placeInfo->subway_entrance_list[4]);

    // A second GoHome must not restart the walk: the mode would return to Gohome, and the GoSchool
    // below would then find the wrong mode.
    p.GoHome();
    EXPECT_TRUE(Mode(PersonMode::WaitingToAppear));
    p.GoSchool();
    EXPECT_TRUE(p.gameObject().activeSelf());
    EXPECT_TRUE(Mode(PersonMode::GoSchool));
}

TEST_F(PersonTripTest, ReActiveFindsTheHiddenBubbleAndLeavesAPersonOnItsWayHomeWalking) {
    p.GoHome();
    school.Tick(4);
    p.CloseSerif();
    // With both references cleared, ReActive has to look the widgets up again, even though
    // CloseSerif has just hidden the bubble.
    p.imageSerif = nullptr;
    p.textPersonMessage = nullptr;
    p.ReActive();
    EXPECT_EQ(p.imageSerif.Get(), &BubbleOf(p));
    EXPECT_EQ(p.textPersonMessage.Get(), &MessageOf(p));
    EXPECT_FALSE(p.agent->isStopped);
    EXPECT_TRUE(Mode(PersonMode::Gohome));
}

TEST_F(PersonTripTest, PcRoomTripWalksAndTypesOnArrival) {
    p.GoPcroom();
    EXPECT_EQ(p.personState, PersonState::Walk);
    EXPECT_EQ(p.agent->speed, p.fWalkSpeed);
    // Unlike the toilet visit, this trip has no mode of its own at the seat: it ends in Normal,
    // with only the animation showing the typing.
    ASSERT_TRUE(school.RunUntil(60, [&] { return Mode(PersonMode::Normal); }));
    EXPECT_EQ(p.transform().position(), school.placeInfo->student_pcroomSeatList[5]);
    EXPECT_EQ(AnimatorOf(p).currentState(), "Typing");
    EXPECT_EQ(p.personState, PersonState::Idle);
}

TEST(PersonRoutes, NextWaypointWrapsAndNeverOverflows) {
    struct Case {
        int index, count, next;
    };
    // An index outside the range restarts at 0 instead of being reduced by modulo: 2147483648
    // modulo 3 would be 2, yet 0 is expected. Adding one to the largest int would overflow, and a
    // count of 0 must not be divided by. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {5, 3, 0}, {-1, 3, 0}, {-2147483647 - 1, 3, 0},
                          {2147483647, 3, 0}, {2147483647, 2147483647, 0}, {0, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(NextWaypointIndex(c.index, c.count), c.next) << c.index << " of " << c.count;
}

TEST(PersonWidgets, APersonWithoutWidgetsStillMakesItsTripsAndReportsEachWidgetOnce) {
    // Created before the school, so it also catches what is logged while the person is set up.
    LogCapture log;
    SchoolScene school;
    // The final false leaves the person without widgets.
    Person& p = school.AddPerson({"Bare", PersonType::Student, 2, 0, PersonState::Idle, PersonMode::Normal, false});
    school.Tick();
    p.GoToilet();
    ASSERT_TRUE(school.RunUntil(60, [&] { return p.personMode == PersonMode::PissToilet; }));
    ASSERT_TRUE(school.RunUntil(60, [&] { return p.personMode == PersonMode::Normal; }));  // back at its seat
    // The trip there and back would show several messages, so a count of one means the missing
    // widget is not reported again at each use.
    EXPECT_EQ(log.Count("textPersonMessage is not set"), 1u);
    EXPECT_EQ(log.Count("sliderHp is not set"), 1u);
    EXPECT_EQ(log.Count("textPersonName is not set"), 1u);
}

}  // namespace
}  // namespace st::game::test
