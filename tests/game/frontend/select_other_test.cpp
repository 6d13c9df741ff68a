// The cross-promotion panel: titles in the saved language once it first becomes active, and
// the store pages its entries open.
#include <gtest/gtest.h>

#include "engine/store/store_system.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace st::game {
namespace {

// Members are destroyed in reverse order, so the engine goes first, while the save directory,
// settings and opener that `env` set up are still in place. Keep `env` declared above `engine`.
class SelectOtherTest : public ::testing::Test {
protected:
    test::FrontendEnvironment env;
    std::unique_ptr<Engine> engine = test::MakeEngine();
};

TEST_F(SelectOtherTest, LabelsItselfOnceInTheSavedLanguageWhenFirstActive) {
    struct Case {
        int stored;  // -1: nothing stored
        const char* first;
        const char* second;
    };
    // The -1 case has to come first: each pass ends by saving a language, so a later pass would no
    // longer find the store without one.
    for (const Case& c : {Case{-1, "Town Cafe", "Park Runner"}, Case{0, "Town Cafe", "Park Runner"},
                          Case{1, "タウンカフェ", "パークランナー"}, Case{5, "scene text 0", "scene text 1"}}) {
        SCOPED_TRACE(c.stored);
        engine.reset();
        engine = test::MakeEngine();
        if (c.stored >= 0) GameSaveStore().SaveInt("iLanguage", c.stored);
        test::PanelParts parts = test::BuildPanel(engine->scene());
        parts.panel->gameObject().SetActive(true);
        // With nothing stored the panel reads 0, hence the max of -1 and 0. A stored 5 is kept as
        // 5, matches neither language and leaves the scene's own texts.
        EXPECT_EQ(parts.panel->iLanguage, std::max(c.stored, 0));
        EXPECT_EQ(parts.titles[0]->text, c.first);
        EXPECT_EQ(parts.titles[1]->text, c.second);
        // Shown again after a change of language: it keeps what it read the first time.
        GameSaveStore().SaveInt("iLanguage", c.stored == 1 ? 0 : 1);
        parts.panel->gameObject().SetActive(false);
        parts.panel->gameObject().SetActive(true);
        EXPECT_EQ(parts.titles[0]->text, c.first);
    }
}

TEST_F(SelectOtherTest, EntriesOpenTheirStorePagesAndOtherNumbersNothing) {
    test::PanelParts parts = test::BuildPanel(engine->scene());
    parts.panel->gameObject().SetActive(true);
    // Four calls but two expected addresses, in call order: numbers 2 and -1 must not reach the
    // opener.
    parts.panel->SelectOtherApp(0);
    parts.panel->SelectOtherApp(1);
    parts.panel->SelectOtherApp(2);
    parts.panel->SelectOtherApp(-1);
    const std::vector<std::string> expected{"https://example.com/apps/town-cafe",
                                            "https://example.com/apps/park-runner"};
    EXPECT_EQ(env.opener.opened, expected);
}

TEST_F(SelectOtherTest, CarriesThreeTitlesPerLanguageFromTheSettings) {
    test::PanelParts parts = test::BuildPanel(engine->scene());
    // The panel object is still inactive here, so the title lists must be filled without waiting
    // for the first activation.
    EXPECT_EQ(parts.panel->otherAppTitleEn.Items(),
              (std::vector<std::string>{"Town Cafe", "Park Runner", "Sushi Counter"}));
    EXPECT_EQ(parts.panel->otherAppTitleJp[2], "すし屋カウンター");
}

}  // namespace
}  // namespace st::game
