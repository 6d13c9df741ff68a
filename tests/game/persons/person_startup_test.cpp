/*
 * Checks what a person sets up in its first frame and how its bubble, name plate, route and
 * SetIdle behave afterwards. Start-up runs in the first Tick, so fields that feed it, such as
 * language, maximum health and waypoints, are set before that call, and the results are read after
 * it. The bubble and the death countdown each run for 3 s, tested in frames of 0.25 s, while the
 * route tests follow iNextPosition and the agent's destination together.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

TEST(PersonStartUp, SetsSpeedHpBarNamePlateAndDefaultState) {
    SchoolScene school;
    school.player->iLanguage = 1;
    Person& s = school.AddPerson({"Student", PersonType::Student, 3, 11, PersonState::Sit});
    // Damage is not one of the start-up states, so the Guard state and Crawl animation set below
    // must survive the first frame.
    Person& t = school.AddPerson({"Teacher", PersonType::Teacher, 4, 0, PersonState::Damage});
    t.personState = PersonState::Guard;
    AnimatorOf(t).Play("Crawl");
    // Set before start-up, which fills health from it and scales the bar from 0 to 80.
    s.iMaxHp = 80;
    school.Tick();

    EXPECT_EQ(s.agent->speed, s.studentSpeed);
    EXPECT_EQ(t.agent->speed, t.teacherSpeed);
    EXPECT_TRUE(s.agent->isStopped);
    EXPECT_EQ(s.iHP, 80);
    EXPECT_EQ(HpBarOf(s).minValue, 0);
    EXPECT_EQ(HpBarOf(s).maxValue, 80);
    EXPECT_EQ(HpBarOf(s).value, 80);
    EXPECT_EQ(NamePlateOf(s).text, "Student JP");
    EXPECT_EQ(s.iLanguage, 1);
    EXPECT_EQ(s.personState, PersonState::Sit);
    EXPECT_EQ(AnimatorOf(s).currentState(), "Sit");
    // A default state outside the six start-up states plays nothing and keeps the scene's state.
    EXPECT_EQ(t.personState, PersonState::Guard);
    EXPECT_EQ(AnimatorOf(t).currentState(), "Crawl");
    EXPECT_FALSE(BubbleOf(s).gameObject().activeSelf());
    EXPECT_EQ(s.gameManager.Get(), nullptr);  // no director in this scene
    EXPECT_EQ(s.playerMoveController.Get(), school.player);
}

// The bubble stays open messageTimePersistence (3 s) after it was last filled.
TEST(PersonBubble, ClosesInTheFirstFrameAfterThreeSecondsAndANewMessageRestartsTheCount) {
    SchoolScene school;
    Person& p = school.AddPerson({"Student"});
    school.Tick();
    p.DisplaySerif("hello");
    EXPECT_TRUE(BubbleOf(p).gameObject().activeSelf());
    school.RunSeconds(2);
    p.DisplaySerif("again");
    // Exactly 3 s after the second message, which is not yet past the limit; the next frame
    // reaches 3.25 s and closes the bubble. Counting from the first message would have closed it
    // long before.
    school.RunSeconds(3);  // 5 s after the first message
    EXPECT_TRUE(BubbleOf(p).gameObject().activeSelf());
    EXPECT_EQ(MessageOf(p).text, "again");
    school.Tick();
    EXPECT_FALSE(BubbleOf(p).gameObject().activeSelf());
    EXPECT_FALSE(MessageOf(p).gameObject().activeSelf());
    EXPECT_EQ(MessageOf(p).text, "");
}

TEST(PersonBubble, SpeaksTheLanguageOfThePlayerAndNothingForAnyOther) {
    SchoolScene school;
    Person& p = school.AddPerson({"Student"});
    school.Tick();
    struct Case {
        int language;
        const char* text;
    };
    for (const Case c : {Case{1, "トイレ行きたい"}, Case{0, "I want to go to bethroom"}, Case{2, ""}}) {
        school.player->iLanguage = c.language;
        // Clears the text of the previous row, so the "" expected for language 2 means that
        // nothing was said.
        p.CloseSerif();
        p.GoToilet();
        EXPECT_EQ(MessageOf(p).text, c.text) << c.language;
    }
}

// A shown name plate follows the player's language at once; a hidden one stays hidden and is
// labelled in the language of the moment it is shown again.
TEST(PersonNamePlate, FollowsTheLanguageSwitchWhileShownAndStaysHiddenWhenClosed) {
    SchoolScene school;
    Person& p = school.AddPerson({"Student"});
    school.Tick();
    EXPECT_EQ(NamePlateOf(p).text, "Student EN");
    school.player->iLanguage = 1;
    school.Tick();
    EXPECT_EQ(NamePlateOf(p).text, "Student JP");
    school.player->iLanguage = 2;  // no such language: the plate keeps its text
    school.Tick();
    EXPECT_EQ(NamePlateOf(p).text, "Student JP");

    p.CloseName();
    // The language changes while the plate is hidden; the frame must not bring it back, and
    // DisplayName then picks the English label itself.
    school.player->iLanguage = 0;
    school.Tick();
    EXPECT_FALSE(NamePlateOf(p).gameObject().activeSelf());
    p.DisplayName();
    EXPECT_EQ(NamePlateOf(p).text, "Student EN");
}

TEST(PersonSwimRoute, StartsTowardWaypointZeroOnTwoAndWaypointTwoOnThree) {
    struct Case {
        int waypoints;
        int first;
    };
    // The first index equals 2 modulo the number of waypoints: 2 % 2 = 0, 2 % 3 = 2 and 2 % 4 = 2.
    // With two waypoints the route therefore wraps round at once.
    for (const Case c : {Case{2, 0}, Case{3, 2}, Case{4, 2}}) {
        SchoolScene school;
        Person& p = school.AddPerson({"Swimmer", PersonType::Student, 0, 0, PersonState::Swim, PersonMode::Swim});
        for (int i = 0; i < c.waypoints; ++i) p.positionList.Add(Vec3(10.0f * float(i + 1), 0, 0));
        school.Tick();
        EXPECT_EQ(p.iNextPosition, c.first) << c.waypoints;
        EXPECT_EQ(p.agent->destination(), p.positionList[c.first]);
        EXPECT_EQ(p.agent->speed, p.fSwimSpeed);
        EXPECT_FALSE(p.agent->isStopped);
        EXPECT_EQ(AnimatorOf(p).currentState(), "Swim01");
    }
}

TEST(PersonSwimRoute, ReachingAWaypointHeadsForTheNextAndWrapsAround) {
    SchoolScene school;
    Person& p = school.AddPerson({"Walker", PersonType::Student, 0, 0, PersonState::Idle, PersonMode::Loop});
    // Assigned before the first frame, so start-up already heads for index 2, the third point.
    p.positionList = List<Vec3>{Vec3(0, 0, 4), Vec3(4, 0, 4), Vec3(4, 0, 0)};
    school.Tick();
    ASSERT_EQ(p.iNextPosition, 2);
    EXPECT_EQ(AnimatorOf(p).currentState(), "Walk");
    int visited[3] = {};
    for (int frame = 0; frame < 200; ++frame) {
        const int before = p.iNextPosition;
        school.Tick();
        if (p.iNextPosition != before) {
            // The index moves on by one and wraps, so 2 is followed by 0.
            EXPECT_EQ(p.iNextPosition, (before + 1) % 3);
            EXPECT_EQ(p.agent->destination(), p.positionList[p.iNextPosition]);
            // Counts the waypoint just reached, which is the index held before the step, not the
            // new goal.
            ++visited[before];
        }
    }
    // At least two visits to each point show that the walker keeps circling after the first wrap.
    EXPECT_GE(visited[0], 2);
    EXPECT_GE(visited[1], 2);
    EXPECT_GE(visited[2], 2);
}

TEST(PersonSwimRoute, AnEmptyRouteIsReportedOnceAndNothingElseFails) {
    // Created before the scene so that an error logged during start-up is captured too.
    LogCapture log;
    SchoolScene school;
    Person& p = school.AddPerson({"Swimmer", PersonType::Student, 0, 0, PersonState::Swim, PersonMode::Swim});
    // Twenty frames give the error the chance to repeat; a single entry shows that it is not
    // logged on every step.
    school.Tick(20);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Count("positionList is empty"), 1u);
    EXPECT_EQ(p.personMode, PersonMode::Swim);
}

TEST(PersonSetIdle, StopsAndIdlesTheLivingButLeavesTheDeadAlone) {
    SchoolScene school;
    Person& alive = school.AddPerson({"Alive"});
    Person& dead = school.AddPerson({"Dead"});
    school.Tick();
    alive.GoToilet();
    // Gives the dead person a mode other than Normal, so that SetIdle would visibly change it if
    // it acted on the dead.
    dead.GoToilet();
    dead.personState = PersonState::Die;
    // Starts the death countdown from zero by hand, since the state was set directly and not
    // through Damage.
    dead.lastDieTime = 0;
    alive.SetIdle();
    dead.SetIdle();
    EXPECT_EQ(alive.personMode, PersonMode::Normal);
    EXPECT_EQ(alive.personState, PersonState::Idle);
    EXPECT_TRUE(alive.agent->isStopped);
    EXPECT_EQ(AnimatorOf(alive).currentState(), "Idle");
    EXPECT_EQ(dead.personMode, PersonMode::GoToilet);
    EXPECT_EQ(dead.personState, PersonState::Die);
    school.RunSeconds(3.25f);
    EXPECT_FALSE(dead.gameObject().activeSelf());  // the death countdown hides it
}

}  // namespace
}  // namespace st::game::test
