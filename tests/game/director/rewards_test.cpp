/*
 * Checks game over, the ways back from it, and the money and toasts that ads bring. The fixture
 * starts a school day on a fresh store; a test then waits for the ads with AdsReady or leaves them
 * unloaded to take the path without a video. Die brings up the game over panel, and Over and
 * Playing tell which side of it the game is on. Outcomes of service B's videos are queued before
 * the show, and time is run forward past the video's end before the result is read.
 */
#include <gtest/gtest.h>

#include "engine/ads/ad_system.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/store/store_system.h"
#include "game/director/saved_progress.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

using platform::AdShowOutcome;

// The school day with a police officer, the director's panels and a player that can be
// relieved (its animator), on a store of its own.
class RewardsTest : public ::testing::Test {
protected:
    RewardsTest() {
        // Comes before the director's first frame, which loads saved progress; otherwise money or
        // a language kept by an earlier test could leak in.
        UseFreshTestStore();
        school.AddSchoolDay();
        school.AddPerson({"Police0", PersonType::Police, 20, 0, PersonState::Idle});
        GameManager& director = school.AddDirector();
        school.AddDirectorPanels(director);
        gm = &director;
        PlayerMoveController& p = *school.player;
        p._animation = &school.engine.scene().CreateObject("Body", &p.gameObject()).AddComponent<Animator>();
        school.Tick();
    }
    ads::LocalAds& Ads() { return GameAds(); }
    // Both services initialised and their first ads loaded.
    void AdsReady() {
        // A failed ASSERT ends this helper, not the test that called it. It also needs the
        // function to return void.
        school.RunSeconds(3);
        ASSERT_TRUE(Ads().a().IsRewardedAdReady(kTestRewardUnit));
        ASSERT_TRUE(Ads().b().IsReady("rewardedVideo"));
    }
    // Sets the player's state by hand rather than through damage, leaving 0 hit points so that a
    // later recovery shows in iHp.
    void Die() {
        school.player->iHp = 0;
        school.player->playerState = PlayerState::Die;
        gm->ShowGameOver();
    }
    // Over and Playing each look at both canvases, so a half-done switch satisfies neither.
    bool Over() const { return gm->canvasGameOver->activeSelf() && !gm->canvasUI->activeSelf(); }
    bool Playing() const { return !gm->canvasGameOver->activeSelf() && gm->canvasUI->activeSelf(); }
    // Runs until the full-screen video has ended (the local videos last 10 s).
    void WatchToTheEnd() { school.RunSeconds(12); }
    // The texts of the toasts showing, from the from-th on (oldest first).
    std::vector<std::string> Toasts(int from = 0) {
        // When from is the number of toasts showing, the result is empty, which is how the tests
        // express that nothing new appeared.
        std::vector<std::string> out;
        for (int i = from; i < ToastCount(school.engine); ++i) out.push_back(ToastText(school.engine, i));
        return out;
    }

    SchoolScene school;
    GameManager* gm = nullptr;
};

TEST_F(RewardsTest, GameOverStopsEveryPersonAndShowsThePanelWhileTheClockRuns) {
    // Everyone is set attacking and running first, so that Normal and Idle afterwards must come
    // from ShowGameOver.
    for (const List<Ref<Person>>* list : {&school.students, &school.teachers, &school.police})
        for (const Ref<Person>& p : *list) {
            p->personMode = PersonMode::Attack;
            p->personState = PersonState::Run;
        }
    gm->studentPersonList.Add(nullptr);  // an empty entry does not keep the panel away
    const int minute = gm->iMinute;
    gm->ShowGameOver();
    EXPECT_TRUE(Over());
    for (const List<Ref<Person>>* list : {&school.students, &school.teachers, &school.police})
        for (const Ref<Person>& p : *list) {
            EXPECT_EQ(p->personMode, PersonMode::Normal) << p->gameObject().name();
            EXPECT_EQ(p->personState, PersonState::Idle) << p->gameObject().name();
        }
    school.RunSeconds(10);
    // The clock ticks each half second and 20 ticks make a minute, so 10 seconds carry the minute
    // exactly once, whatever second the clock was on.
    EXPECT_EQ(gm->iMinute, minute + 1) << "the clock keeps running";
    EXPECT_TRUE(Over());
}

TEST_F(RewardsTest, RestartAdWithNoVideoReadyContinuesAtOnceWithFullHitPoints) {
    // Only the fixture's single frame has run, too short for a video to load.
    ASSERT_FALSE(Ads().b().IsReady("rewardedVideo"));
    Die();
    LogCapture log;
    gm->RestartAd();
    EXPECT_TRUE(Playing());
    EXPECT_EQ(school.player->iHp, school.player->MAX_HP);
    EXPECT_EQ(school.player->playerState, PlayerState::Idle);
    EXPECT_TRUE(log.Contains("広告が再生できない"));
    school.Tick();
    EXPECT_EQ(ToastCount(school.engine), 0);
}

TEST_F(RewardsTest, ASkippedContinueVideoLeavesTheGameOverPanelAndTheNextTryCanContinue) {
    AdsReady();
    Die();
    // Queued before RestartAd, since the show takes its outcome from this queue.
    Ads().b().outcomes().QueueShow(AdShowOutcome::Skip);
    LogCapture log;
    gm->RestartAd();
    WatchToTheEnd();
    EXPECT_TRUE(log.Contains("The ad was skipped before reaching the end."));
    EXPECT_TRUE(Over());
    EXPECT_EQ(school.player->iHp, 0);
    school.RunSeconds(2);  // the placement loads again
    Ads().b().outcomes().QueueShow(AdShowOutcome::Finish);
    gm->RestartAd();
    WatchToTheEnd();
    EXPECT_TRUE(log.Contains("The ad was successfully shown."));
    EXPECT_TRUE(Playing());
    EXPECT_EQ(school.player->iHp, 100);
}

TEST_F(RewardsTest, AFinishedCoinVideoGivesExactly1000YenWithItsToast) {
    AdsReady();
    const int money = school.player->iMoney;
    Ads().b().outcomes().QueueShow(AdShowOutcome::Finish);
    gm->ShowRewardedCoinGet();
    // Half a second past the end of the 10 second video: the reward has been paid and its toast is
    // still showing.
    school.RunSeconds(10.5f);
    EXPECT_EQ(school.player->iMoney, money + 1000);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"I got 1000 yen"});
}

TEST_F(RewardsTest, NoCoinVideoShowsItsMessageByLanguageAndContinuesOnlyAPlayerWhoIsDown) {
    struct Case {
        int language;
        const char* text;  // nullptr: no toast and no log line
    };
    for (const Case c : {Case{0, "Ads cannot be played"}, Case{1, "広告が再生できない"}, Case{2, nullptr}}) {
        gm->iLanguage = c.language;
        school.player->iHp = 40;
        LogCapture log;
        // Toasts of earlier rounds may still be up, since no frame runs in this loop. Counting
        // them first lets Toasts(shown) return just the ones this call adds.
        const int shown = ToastCount(school.engine);
        gm->ShowRewardedCoinGet();
        EXPECT_EQ(school.player->iHp, 40) << "a living player is not healed";
        EXPECT_TRUE(Playing());
        EXPECT_EQ(Toasts(shown), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
        if (c.text) {
            EXPECT_TRUE(log.Contains(c.text));
        }
        // The same call without a video now has a second effect: with the player at 0 hit points
        // it closes the game over panel and restores him to 100.
        Die();
        gm->ShowRewardedCoinGet();
        EXPECT_TRUE(Playing()) << "a player who is down goes on";
        EXPECT_EQ(school.player->iHp, 100);
    }
    EXPECT_FALSE(Ads().b().IsReady("rewardedVideo")) << "no video was ready all along";
}

TEST_F(RewardsTest, AnEarnMoneyRewardGives1000YenWithAPeriod) {
    AdsReady();
    const int money = school.player->iMoney;
    LogCapture log;
    // No outcome is queued here; left to itself, the local ad plays through and pays the reward.
    gm->PushEarnMoneyButton();
    EXPECT_EQ(gm->rewardedType, RewardedType::EarnMoney);
    EXPECT_EQ(ToastCount(school.engine), 0) << "no toast before this ad";
    school.RunSeconds(10.5f);
    EXPECT_TRUE(log.Contains("リワード広告が無事に再生された"));
    EXPECT_EQ(school.player->iMoney, money + 1000);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"I got 1000 yen."});
}

TEST_F(RewardsTest, TheClothesOfferInJapaneseShowsItsToastAndTheRewardOnlyLogs) {
    AdsReady();
    gm->iLanguage = 1;
    const int money = school.player->iMoney;
    gm->PushRewardClothesButton();
    EXPECT_EQ(gm->rewardedType, RewardedType::GetClothes);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"広告再生後に衣服をゲットできます"});
    school.RunSeconds(3);
    // Begins 3 seconds into the ad, so the line found below was logged afterwards, around the ad's
    // end, and not when the button was pushed.
    LogCapture log;
    school.RunSeconds(10);
    EXPECT_TRUE(log.Contains("リワード広告が無事に再生された"));
    // The offer's own toast may still be showing or be gone by now; both are fine as long as no
    // other text appears.
    for (const std::string& t : Toasts()) EXPECT_EQ(t, "広告再生後に衣服をゲットできます") << "no toast of the reward";
    EXPECT_EQ(school.player->iMoney, money);
    EXPECT_TRUE(Playing());
}

TEST_F(RewardsTest, PushContinueWithNoAdReadyShowsOnlyItsToast) {
    ASSERT_FALSE(Ads().a().IsRewardedAdReady(kTestRewardUnit));
    Die();
    gm->PushContinueButton();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Resume the game after playing the ad"});
    // Gives an ad one frame in which to appear before the screen is checked for none.
    school.Tick();
    EXPECT_FALSE(Ads().Screen().video.has_value());
    EXPECT_TRUE(Over());
    EXPECT_EQ(school.player->iHp, 0);
}

TEST_F(RewardsTest, AWatchedContinueAdResumesTheGame) {
    AdsReady();
    Die();
    gm->PushContinueButton();
    school.RunSeconds(11);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(school.player->iHp, 100);
    const std::vector<std::string> toasts = Toasts();
    // Searches the list because the offer's toast may still be there too. The whole text must
    // match, so the longer offer that begins with the same words does not count.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Resume the game"), toasts.end());
}

// Money from an ad is kept at once: going back to the title without "Save" does not lose it.
TEST_F(RewardsTest, MoneyEarnedFromAnAdSurvivesGoTitle) {
    AdsReady();
    const int money = school.player->iMoney;
    gm->PushEarnMoneyButton();
    school.RunSeconds(10.5f);
    ASSERT_EQ(school.player->iMoney, money + 1000);
    gm->GoTitle();
    school.Tick();
    // Read straight from the store, so the money must have been written and not merely kept in the
    // running scene.
    EXPECT_EQ(ReadProgress(GameSaveStore()).money, money + 1000);
    // Built without another UseFreshTestStore, so its first frame loads what the scene before it
    // saved.
    SchoolScene next;  // the next game scene on the same store
    next.AddDirectorPanels(next.AddDirector());
    next.Tick();
    EXPECT_EQ(next.player->iMoney, money + 1000);
}

}  // namespace
}  // namespace st::game::test
