// The character select screen: start-up, the carousel, the start paths with their loading
// panels and the banner, the rewarded start, and its ad and data faults.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/log.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace st::game {
namespace {

using test::kBannerId;

// Each test drives the manager directly and reads the result from the scene parts, the calls
// recorded in env and the log.
class CharacterSelectTest : public ::testing::Test {
protected:
    // numbers gives each character's number in list order, so index and number can differ. The one
    // tick runs the manager's start-up; env.ads has to be set as a test wants it before this call.
    test::SelectParts Start(std::vector<int> numbers = {0, 1, 2, 3, 4}) {
        test::SelectParts parts = test::BuildSelect(*engine, env.ads, std::move(numbers));
        engine->Tick();
        return parts;
    }
    // Ticks until the named scene is active, giving the loading thread time (about 20 s at most).
    bool TickUntilScene(const std::string& name) {
        for (int i = 0; i < 20000; ++i) {
            engine->Tick();
            if (engine->scene().name() == name) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    test::FrontendEnvironment env;
    // Declared after env, so it is destroyed before the services its scene uses.
    std::unique_ptr<Engine> engine = test::MakeEngine();
};

TEST_F(CharacterSelectTest, StartShowsIndexOneSwitchesTheCanvasesAndShowsTheBanner) {
    LogCapture log;
    const test::SelectParts s = Start();
    EXPECT_EQ(s.VisibleIndex(), 1);
    EXPECT_EQ(s.manager->iSelectedCharacterId, 1);
    EXPECT_EQ(s.manager->iSelectedCharacterNo, 1);
    EXPECT_EQ(s.manager->selectedCharacter.Get(), s.models[1]->GetComponent<Character>());
    EXPECT_TRUE(s.canvasUI->activeSelf());
    EXPECT_FALSE(s.canvasNowLoading->activeSelf());
    EXPECT_FALSE(s.loadingUi->activeSelf());
    EXPECT_TRUE(s.panel.panel->gameObject().activeSelf());
    EXPECT_EQ(log.Count("SetCharacter #111"), 1u);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(env.ads.b.calls, std::vector<std::string>{"Initialize " + test::kGameId});
    EXPECT_EQ(env.ads.a.Matching("CreateBanner"), std::vector<std::string>{"CreateBanner " + kBannerId + " top_center"});
    EXPECT_EQ(env.ads.a.calls.back(), "ShowBanner " + kBannerId);
}

TEST_F(CharacterSelectTest, PreviousAndNextWrapAroundAndTheNumberIsTheVisibleCharacters) {
    const test::SelectParts s = Start();
    struct Step {
        void (CharacterSelectManager::*button)();
        int index;
    };
    const auto next = &CharacterSelectManager::ButtonNext;
    const auto prev = &CharacterSelectManager::ButtonPrev;
    // Five characters from index 1: next goes 2, 3, 4 and wraps to 0, prev wraps from 0 back to 4.
    // The later steps cross the ends again in both directions.
    for (const Step& step : {Step{next, 2}, Step{next, 3}, Step{next, 4}, Step{next, 0}, Step{prev, 4},
                             Step{prev, 3}, Step{next, 4}, Step{next, 0}, Step{prev, 4}}) {
        (s.manager->*step.button)();
        ASSERT_EQ(s.VisibleIndex(), step.index);
        EXPECT_EQ(s.manager->iSelectedCharacterId, step.index);
        EXPECT_EQ(s.manager->iSelectedCharacterNo, step.index);  // the list is ordered by number
    }
}

// Each start path: which banner calls it makes, which loading panel shows, where it leads.
TEST_F(CharacterSelectTest, EveryStartPathHandsOverTheVisibleCharacterAndRemovesTheButtons) {
    struct Path {
        const char* name;
        std::function<void(CharacterSelectManager&)> start;
        bool hidesBanner;
        const char* nextScene;
    };
    env.ads.b.ready = false;  // the rewarded start goes straight to loading
    const std::vector<Path> paths{
        {"ButtonStart", [](CharacterSelectManager& m) { m.ButtonStart(); }, true, "GameScene"},
        {"LoadGameScene", [](CharacterSelectManager& m) { m.LoadGameScene(); }, false, "GameScene"},
        {"LoadNextScene", [](CharacterSelectManager& m) { m.LoadNextScene(); }, false, "GameScene"},
        {"GotoNowloadingScene", [](CharacterSelectManager& m) { m.GotoNowloadingScene(); }, false, "NowLoading"},
        {"ShowRewardAd_StartGame", [](CharacterSelectManager& m) { m.ShowRewardAd_StartGame(); }, false,
         "GameScene"},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // The old engine goes first; plain assignment would build the new one while the old still
        // lives.
        engine.reset();
        engine = test::MakeEngine();
        // This value is static and outlives the engine, so a 3 left by the path before is
        // overwritten; the 3 expected below can then only come from this path.
        Information::iSelectedCharacterNo = 1;
        env.ads.a.calls.clear();
        const test::SelectParts s = Start();
        s.manager->ButtonNext();
        s.manager->ButtonNext();  // index 3
        path.start(*s.manager);
        EXPECT_EQ(Information::iSelectedCharacterNo, 3);
        EXPECT_FALSE(s.ButtonsShown());
        EXPECT_EQ(env.ads.a.Matching("HideBanner").size(), path.hidesBanner ? 1u : 0u);
        // A second start while loading is not a second load.
        s.manager->ButtonPrev();
        // Had the press moved the choice to index 2, a second start that went through would hand
        // over 2 instead of 3.
        s.manager->LoadGameScene();
        s.manager->ButtonStart();
        EXPECT_EQ(env.ads.a.Matching("HideBanner").size(), path.hidesBanner ? 1u : 0u);
        engine->Tick();
        // The parts in s belong to the select scene and may be touched only while it is still
        // active; one tick can already have brought the next scene.
        if (engine->scene().name() != path.nextScene) {
            EXPECT_FALSE(s.ButtonsShown());  // they stay gone
        }
        ASSERT_TRUE(TickUntilScene(path.nextScene));
        EXPECT_EQ(Information::iSelectedCharacterNo, 3);  // what was shown when loading began
    }
}

TEST_F(CharacterSelectTest, LoadingBarsFollowTheLoadAndThePercentTextTheBar) {
    // A game scene large enough to take a few frames.
    std::string objects;
    // A comma precedes every object but the first, giving {"name": "O0"},{"name": "O1"} and so on
    // inside the array written below.
    for (int i = 0; i < 4000; ++i) objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + "\"}";
    env.WriteScene("GameScene", R"({"format": 1, "name": "GameScene", "objects": [)" + objects + "]}");
    for (bool second_panel : {false, true}) {
        SCOPED_TRACE(second_panel);
        engine.reset();
        engine = test::MakeEngine();
        const test::SelectParts s = Start();
        // The two starts use different widgets: LoadNextScene the loadingUi panel with Slider and
        // textProgress, LoadGameScene canvasNowLoading with sliderNowLoading.
        if (second_panel) s.manager->LoadNextScene();
        else s.manager->LoadGameScene();
        EXPECT_EQ(s.canvasNowLoading->activeSelf(), !second_panel);
        EXPECT_EQ(s.loadingUi->activeSelf(), second_panel);
        EXPECT_EQ(s.panel.panel->gameObject().activeSelf(), second_panel);  // only the first hides it
        // The widgets are read before each tick, because the tick that brings GameScene ends the
        // scene they belong to.
        while (engine->scene().name() != "GameScene") {
            const float bar = second_panel ? s.manager->Slider->value : s.manager->sliderNowLoading->value;
            EXPECT_LE(bar, second_panel ? 1.0f : 0.9f);
            if (second_panel) {
                EXPECT_EQ(s.manager->textProgress->text, LoadingPercentText(bar));
            }
            engine->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

TEST(LoadingPercent, WholePercentOfTheBar) {
    EXPECT_EQ(LoadingPercentText(0), "0%");
    EXPECT_EQ(LoadingPercentText(0.5f), "50%");
    // Rounded down, not to the nearest, so 100% appears only for a full bar.
    EXPECT_EQ(LoadingPercentText(0.999f), "99%");
    EXPECT_EQ(LoadingPercentText(1), "100%");
    EXPECT_EQ(LoadingPercentText(1.7f), "100%");
    // NaN needs its own case, as converting it to an integer is undefined in C++.
    EXPECT_EQ(LoadingPercentText(std::nanf("")), "0%");
}

TEST_F(CharacterSelectTest, RewardedStartLoadsTheGameAfterEveryResult) {
    struct Case {
        int result;
        const char* line;
        bool error;
    };
    // 0 is the one result logged as an error. 7 lies outside the results 0 to 2 and takes the
    // general line.
    for (const Case& c : {Case{0, "The ad failed to be shown.", true},
                          Case{1, "The ad was skipped before reaching the end.", false},
                          Case{2, "The ad was successfully shown", false},
                          Case{7, "Playback stopped or an error occurred.", false}}) {
        SCOPED_TRACE(c.result);
        engine.reset();
        engine = test::MakeEngine();
        // env outlives the engines, so the calls of the case before are dropped for the counts
        // below.
        env.ads.b.calls.clear();
        const test::SelectParts s = Start();
        s.manager->ShowRewardAd_StartGame();
        EXPECT_EQ(env.ads.b.calls.back(), "Show rewardedVideo");
        EXPECT_TRUE(s.ButtonsShown());  // the video plays first
        s.manager->ShowRewardAd_StartGame();  // pressed again while it plays: no second video
        // The two are Initialize from the start-up and the one Show; IsReady is not recorded.
        EXPECT_EQ(env.ads.b.calls.size(), 2u);
        LogCapture log;
        // The answer runs the manager's callback at once, so the load has begun without a tick.
        env.ads.b.Answer(ads::ShowResult(c.result));
        EXPECT_EQ(log.Count(c.line), 1u);
        EXPECT_EQ(log.Errors().size(), c.error ? 1u : 0u);
        EXPECT_TRUE(s.manager->loading());
        EXPECT_FALSE(s.ButtonsShown());
        EXPECT_TRUE(env.ads.a.Matching("HideBanner").empty());
        ASSERT_TRUE(TickUntilScene("GameScene"));
    }
}

TEST_F(CharacterSelectTest, AdServiceAFailingLeavesOneExceptionLineEachAndTheScreenWorks) {
    env.ads.a.fail = true;
    LogCapture log;
    const test::SelectParts s = Start();
    // Three start-up steps fail, each leaves its line and the start-up still goes on to the
    // canvases.
    EXPECT_EQ(log.Count("Exception:"), 3u);
    EXPECT_TRUE(s.canvasUI->activeSelf());
    s.manager->ButtonNext();
    EXPECT_EQ(s.VisibleIndex(), 2);
    s.manager->ButtonStart();
    // The fourth line is the attempt to hide the banner; the start goes on regardless.
    EXPECT_EQ(log.Count("Exception:"), 4u);
    EXPECT_EQ(Information::iSelectedCharacterNo, 2);
    EXPECT_TRUE(TickUntilScene("GameScene"));
}

TEST_F(CharacterSelectTest, AdServiceBFailingEndsTheStartUpThere) {
    env.ads.b.fail = true;
    LogCapture log;
    const test::SelectParts s = Start();
    // Service B is asked between showing the character panel and switching the canvases, so its
    // failure leaves the first done and the second undone. Service A comes after it and gets no
    // call.
    EXPECT_EQ(log.Count("Exception:ad service B is unreachable"), 1u);
    EXPECT_TRUE(s.panel.panel->gameObject().activeSelf());  // the step before it ran
    EXPECT_TRUE(s.loadingUi->activeSelf());                 // the steps after it did not
    EXPECT_FALSE(s.canvasUI->activeSelf());
    EXPECT_TRUE(env.ads.a.calls.empty());
    // The rewarded start asks service B too: its failure is caught and the game starts.
    s.manager->ShowRewardAd_StartGame();
    EXPECT_EQ(log.Count("Exception:ad service B is unreachable"), 2u);
    EXPECT_TRUE(s.manager->loading());
}

TEST_F(CharacterSelectTest, ShortCharacterListShowsWhatThereIsAndTheScreenStillWorks) {
    struct Case {
        std::vector<int> numbers;
        // Index of the character shown, -1 for none.
        int visible;
        int handedOver;
    };
    // With one character, number 3 at index 0 is shown and handed over. With none, nothing is
    // handed over and the 1 set below stays.
    for (const Case& c : {Case{{3}, 0, 3}, Case{{}, -1, 1}}) {
        SCOPED_TRACE(c.numbers.size());
        engine.reset();
        engine = test::MakeEngine();
        Information::iSelectedCharacterNo = 1;
        env.ads.a.calls.clear();
        LogCapture log;
        const test::SelectParts s = Start(c.numbers);
        EXPECT_EQ(log.Count("at least two are needed"), 1u);
        EXPECT_EQ(s.VisibleIndex(), c.visible);
        EXPECT_TRUE(s.canvasUI->activeSelf());
        EXPECT_EQ(env.ads.a.calls.back(), "ShowBanner " + kBannerId);
        s.manager->ButtonNext();
        s.manager->ButtonPrev();
        EXPECT_EQ(s.VisibleIndex(), c.visible);
        EXPECT_EQ(log.Errors().size(), 1u);  // browsing raised nothing
        s.manager->ButtonStart();
        EXPECT_EQ(Information::iSelectedCharacterNo, c.handedOver);
    }
}

TEST_F(CharacterSelectTest, ListOutOfNumberOrderStartsWithTheCharacterShown) {
    // Index 1 holds number 2 here, so the check below tells a handed-over number from a
    // handed-over index, which would be 1.
    const test::SelectParts s = Start({4, 2, 0});
    EXPECT_EQ(s.VisibleIndex(), 1);
    s.manager->GotoNowloadingScene();
    EXPECT_EQ(Information::iSelectedCharacterNo, 2);
}

}  // namespace
}  // namespace st::game
