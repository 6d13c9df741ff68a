// The title screen: language from the save store, the language button, the banner's calls in
// their order, the start button, and a title that works with every ad call failing.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/store_system.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace st::game {
namespace {

using test::FrontendEnvironment;
using test::kBannerId;

class TitleTest : public ::testing::Test {
protected:
    // A fresh program run on the same save store.
    test::TitleParts Start() {
        engine.reset();  // the previous run ends before the next begins
        engine = test::MakeEngine();
        test::TitleParts parts = test::BuildTitle(*engine, env.ads);
        engine->Tick();
        return parts;
    }
    FrontendEnvironment env;
    std::unique_ptr<Engine> engine;
};

TEST_F(TitleTest, FirstStartWithAnEmptyStoreIsEnglishWritesNothingAndShowsTheBanner) {
    const test::TitleParts title = Start();
    EXPECT_EQ(title.manager->iLanguage, 0);
    EXPECT_EQ(title.language->text, "English");
    EXPECT_FALSE(GameSaveStore().HasKey("iLanguage"));
    EXPECT_TRUE(title.panel.panel->gameObject().activeSelf());
    EXPECT_EQ(title.panel.titles[0]->text, "Town Cafe");
    const std::vector<std::string> expected{
        "OnInitialized", "SetSdkKey", "Initialize", "CreateBanner " + kBannerId + " top_center",
        "SetBannerBackgroundColour " + kBannerId + " black", "ShowBanner " + kBannerId};
    EXPECT_EQ(env.ads.a.calls, expected);
}

TEST_F(TitleTest, LanguageButtonSwitchesAndSavesAtOnceWithoutRelabellingThePanel) {
    const test::TitleParts title = Start();
    title.manager->ChangeLanguage();
    EXPECT_EQ(title.language->text, "日本語");
    EXPECT_EQ(GameSaveStore().LoadInt("iLanguage", -1), 1);
    EXPECT_EQ(title.panel.titles[0]->text, "Town Cafe");  // the panel read the language at start
    title.manager->ChangeLanguage();
    EXPECT_EQ(title.language->text, "English");
    EXPECT_EQ(GameSaveStore().LoadInt("iLanguage", -1), 0);
}

TEST_F(TitleTest, RestartAfterChoosingJapaneseShowsJapaneseOnTheTitleAndThePanel) {
    Start().manager->ChangeLanguage();
    const test::TitleParts title = Start();
    EXPECT_EQ(title.manager->iLanguage, 1);
    EXPECT_EQ(title.language->text, "日本語");
    EXPECT_EQ(title.panel.titles[0]->text, "タウンカフェ");
    EXPECT_EQ(title.panel.titles[1]->text, "パークランナー");
}

TEST_F(TitleTest, StartHidesTheTitlesBannerBeforeTheSelectSceneOpens) {
    const test::TitleParts title = Start();
    env.ads.a.calls.clear();
    title.manager->PushStartButton();
    EXPECT_EQ(env.ads.a.calls, std::vector<std::string>{"HideBanner " + kBannerId});
    EXPECT_NE(engine->scene().name(), "CharacterSelectScene");  // a plain load: at the end of the frame
    engine->Tick();
    EXPECT_EQ(engine->scene().name(), "CharacterSelectScene");
}

TEST_F(TitleTest, EveryAdCallFailingLeavesOneExceptionLineEachAndTheTitleWorks) {
    env.ads.a.fail = true;
    LogCapture log;
    const test::TitleParts title = Start();
    EXPECT_EQ(log.Count("Exception:"), 3u);  // set-up, banner, show
    EXPECT_TRUE(log.Contains("Exception:ad service A is unreachable"));
    EXPECT_TRUE(title.panel.panel->gameObject().activeSelf());  // the start-up went on
    title.manager->ChangeLanguage();
    EXPECT_EQ(title.language->text, "日本語");
    title.manager->PushStartButton();
    EXPECT_EQ(log.Count("Exception:"), 4u);  // the hide
    engine->Tick();
    EXPECT_EQ(engine->scene().name(), "CharacterSelectScene");
}

TEST_F(TitleTest, StoredLanguageOutsideTheNamesShowsEnglishAndKeepsTheStoredValue) {
    for (int stored : {2, -1, 1000}) {
        SCOPED_TRACE(stored);
        Start();  // opens the store
        GameSaveStore().SaveInt("iLanguage", stored);
        LogCapture log;
        const test::TitleParts title = Start();
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(log.Count("stored language"), 1u);
        EXPECT_EQ(title.language->text, "English");
        EXPECT_EQ(GameSaveStore().LoadInt("iLanguage", 0), stored);
        EXPECT_TRUE(title.panel.panel->gameObject().activeSelf());
        EXPECT_EQ(title.panel.titles[0]->text, "scene text 0");  // neither language: left as it was
        title.manager->ChangeLanguage();
        EXPECT_EQ(title.language->text, "日本語");
        EXPECT_EQ(GameSaveStore().LoadInt("iLanguage", 0), 1);
    }
}

}  // namespace
}  // namespace st::game
