/*
 * Checks how a person answers Action(n), the player's numbered requests 0 to 7. The return value
 * tells the outcomes apart: 1 for an accepted request, 0 for a refusal or an unknown number, -1
 * while the person is still waiting since its last answer. That wait is the state the tests share:
 * an answer sets lastPersonActionTime to 0, so a test that asks repeatedly has to call Ready()
 * first. Friendship, pose, bubble text and log are then read straight after the call, mostly
 * without running a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

// A student standing 3 units north of the player (who is at the origin), ready to answer.
class PersonActionTest : public ::testing::Test {
protected:
    PersonActionTest() : p(school.AddPerson({"Student", PersonType::Student, 5, 16})) {
        school.Tick();
        p.transform().SetPosition(Vec3(0, 0, 3));
        // Yaw 90 faces sideways to the player, so a turn towards the origin shows up as a change
        // to 180.
        p.transform().SetEulerAngles(Vec3(0, 90, 0));
        Ready();
    }
    // Sets the elapsed time equal to the limit, which already counts as ready; the next Action
    // answers instead of returning -1.
    void Ready() { p.lastPersonActionTime = p.personActionTimePersistence; }

    SchoolScene school;
    Person& p;
};

TEST_F(PersonActionTest, GreetingWhenReadyTurnsToThePlayerGreetsAndRestartsTheWait) {
    LogCapture log;
    EXPECT_EQ(p.Action(0), 1);
    EXPECT_EQ(p.personState, PersonState::Greet);
    EXPECT_EQ(AnimatorOf(p).currentState(), "Greet");
    EXPECT_EQ(MessageOf(p).text, "Hello.");
    EXPECT_EQ(p.iFriendShip, 51);
    EXPECT_EQ(p.lastPersonActionTime, 0);
    EXPECT_NEAR(p.transform().eulerAngles().y, 180.0f, 1e-3f);
    // orgPosition and orgRotation hold the pose from before the turn: the yaw kept is 90, although
    // the person now faces 180.
    EXPECT_EQ(p.orgPosition, Vec3(0, 0, 3));
    EXPECT_NEAR(p.orgRotation.y, 90.0f, 1e-3f);
    EXPECT_TRUE(log.Contains("対人アクション: こんにちは"));

    // Asked again at once: only the wait message, nothing else changes.
    EXPECT_EQ(p.Action(0), -1);
    EXPECT_EQ(MessageOf(p).text, "ActionPerson: Please wait. After 15 seconds.");
    EXPECT_EQ(p.iFriendShip, 51);
}

TEST_F(PersonActionTest, TheWaitMessageGivesTheWholeSecondsLeftInTheLanguage) {
    struct Case {
        float elapsed;
        int language;
        const char* bubble;  // "" for none
        const char* log;     // nullptr for none
    };
    // The number shown is the 15 second limit less the elapsed time, with the fraction dropped: 15
    // - 14.2 = 0.8 gives 0, and 15 - 5.5 = 9.5 gives 9.
    const Case cases[] = {
        {14.2f, 0, "ActionPerson: Please wait. After 0 seconds.", "後0 後で"},
        {5.5f, 0, "ActionPerson: Please wait. After 9 seconds.", "後9 後で"},
        {5.5f, 1, "対人アクション: ちょっと待ってね 9 秒後", "後9 後で"},
        {0.0f, 1, "対人アクション: ちょっと待ってね 15 秒後", "後15 後で"},
        {5.5f, 2, "", nullptr},
    };
    for (const Case& c : cases) {
        // Empties the bubble of the previous row; otherwise the language 2 row would find old text
        // instead of "".
        p.CloseSerif();
        p.lastPersonActionTime = c.elapsed;
        p.personState = PersonState::Idle;
        school.player->iLanguage = c.language;
        LogCapture log;
        // Friendship 50 is too low for action 5, so an answer would be 0 with the Refuse pose.
        // Getting -1 and an unchanged Idle shows the wait is tested before friendship.
        EXPECT_EQ(p.Action(5), -1);
        EXPECT_EQ(MessageOf(p).text, c.bubble) << c.elapsed << "/" << c.language;
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << c.log;
        } else {
            EXPECT_FALSE(log.Contains(" 後で"));
        }
        EXPECT_EQ(p.personState, PersonState::Idle);
        EXPECT_EQ(p.iFriendShip, 50);
        // Asking too early does not restart the wait, so the time already served still counts.
        EXPECT_EQ(p.lastPersonActionTime, c.elapsed);
    }
}

TEST_F(PersonActionTest, EveryActionAtTheEdgesOfItsFriendship) {
    struct Case {
        int action;
        int friendship;
        int result;
        PersonState state;  // Sit: unchanged
        const char* animation;  // "Sit": none played
        const char* english;
        const char* japanese;
        int friendship_after;
    };
    // Actions 3 to 6 appear in pairs, one point below the friendship they need and exactly on it:
    // 59 refuses a handshake, 60 accepts it and adds 4. Action 4 changes neither pose nor
    // friendship, even when accepted.
    const Case cases[] = {
        {0, 50, 1, PersonState::Greet, "Greet", "Hello.", "こんにちは", 51},
        {1, 50, 1, PersonState::Greet, "Greet", "Thank You", "ありがとう", 52},
        {2, 50, 1, PersonState::Greet, "Greet", "I am sad.", "ひどい", 48},
        {3, 59, 0, PersonState::Refuse, "Refuse", "I refuse", "いやです", 59},
        {3, 60, 1, PersonState::ShakeHand, "ShakeHand", "Shake Hands", "握手", 64},
        {4, 69, 0, PersonState::Sit, "Sit", "I refuse", "嫌です", 69},
        {4, 70, 1, PersonState::Sit, "Sit", "Ok", "いいよ", 70},
        {5, 79, 0, PersonState::Refuse, "Refuse", "I refuse", "嫌です", 79},
        {5, 80, 1, PersonState::Kiss, "Kiss", "I love you", "好きです", 95},
        {6, 79, 0, PersonState::Refuse, "Refuse", "I refuse", "嫌です", 79},
        {6, 80, 1, PersonState::Hug, "Hug", "I want to be with you", "一緒にいたい", 90},
        {7, 50, 1, PersonState::Greet, "Greet", "Thank you", "ありがとう", 55},
    };
    for (const Case& c : cases) {
        for (int language : {0, 1}) {
            // Each answer, refusals included, zeroes the wait, so without this the second round
            // would return -1.
            Ready();
            // Starting from Sit lets the action 4 rows prove that state and animation were left as
            // they were.
            p.personState = PersonState::Sit;
            AnimatorOf(p).Play("Sit");
            p.iFriendShip = c.friendship;
            school.player->iLanguage = language;
            const Vec3 before = p.transform().position();
            EXPECT_EQ(p.Action(c.action), c.result) << c.action << " at " << c.friendship;
            EXPECT_EQ(p.personState, c.state) << c.action << " at " << c.friendship;
            EXPECT_EQ(AnimatorOf(p).currentState(), c.animation) << c.action << " at " << c.friendship;
            EXPECT_EQ(MessageOf(p).text, language == 0 ? c.english : c.japanese);
            EXPECT_EQ(p.iFriendShip, c.friendship_after) << c.action << " at " << c.friendship;
            EXPECT_EQ(p.lastPersonActionTime, 0) << "a refusal restarts the wait as well";
            EXPECT_EQ(p.transform().position(), before) << "nobody moves";
        }
    }
}

TEST_F(PersonActionTest, FriendshipStaysBetweenZeroAndAHundred) {
    struct Case {
        int action;
        int friendship;
        int after;
    };
    // Action 2 takes 2 points, so 1 would become -1 and is held at 0; action 5 adds 15, so 95
    // would become 110 and is held at 100. The row with the largest int makes sure adding 10 does
    // not wrap round to a negative value.
    const Case cases[] = {
        {2, 1, 0}, {2, 0, 0}, {5, 95, 100}, {5, 100, 100}, {6, 2147483647, 100}, {0, 99, 100},
    };
    for (const Case& c : cases) {
        Ready();
        p.iFriendShip = c.friendship;
        p.Action(c.action);
        EXPECT_EQ(p.iFriendShip, c.after) << c.action << " at " << c.friendship;
    }
}

TEST_F(PersonActionTest, AnActionNumberOutsideTheMenuIsAnErrorThatLeavesThePersonAlone) {
    // -1 and 8 lie directly outside the valid range 0 to 7.
    for (int action : {-1, 8, 100}) {
        Ready();
        LogCapture log;
        EXPECT_EQ(p.Action(action), 0);
        ASSERT_EQ(log.Errors().size(), 1u) << action;
        EXPECT_NE(log.Errors()[0].find("no action " + std::to_string(action)), std::string::npos);
        // A rejected number does not use up the wait, and the yaw below stays at 90 because the
        // person never turns.
        EXPECT_EQ(p.lastPersonActionTime, p.personActionTimePersistence);
        EXPECT_NEAR(p.transform().eulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(MessageOf(p).text, "");
        EXPECT_EQ(p.iFriendShip, 50);
    }
}

TEST_F(PersonActionTest, ALanguageOtherThanTheTwoShowsNothingButTheAnswerStands) {
    school.player->iLanguage = 3;
    EXPECT_EQ(p.Action(1), 1);
    EXPECT_EQ(MessageOf(p).text, "");
    EXPECT_EQ(p.iFriendShip, 52);
    EXPECT_EQ(p.personState, PersonState::Greet);
}

TEST_F(PersonActionTest, SeatedInClassThePoseHoldsForTheWaitThenThePupilSitsAgain) {
    // InClass is the mode in which the action pose ends by itself and the pupil goes back to Sit.
    p.personMode = PersonMode::InClass;
    ASSERT_EQ(p.Action(0), 1);
    // Action set the elapsed time to 0, so this stops at 14.75 s, just short of the 15 s limit;
    // the next half second carries it to 15.25.
    school.RunSeconds(14.75f);
    EXPECT_EQ(p.personState, PersonState::Greet);
    school.RunSeconds(0.5f);
    EXPECT_EQ(p.personState, PersonState::Sit);
    EXPECT_EQ(AnimatorOf(p).currentState(), "Sit");
}

}  // namespace
}  // namespace st::game::test
