// The menu language: labels at start from the save store, cycling, saving, restarting.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "engine/store/store_system.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/game/player/player_fixture.h"

namespace st::game {
namespace {

using test::PlayerScene;

// Each player scene's engine opens the save store of dir_ (the data directory) on first use.
class LanguageTest : public ::testing::Test {
protected:
    std::unique_ptr<PlayerScene> Start() {
        test::PlayerSceneOptions options;
        options.dataDir = dir_.path().string();
        auto scene = std::make_unique<PlayerScene>(options);
        scene->Tick();
        return scene;
    }
    st::test::TempDir dir_;
};

TEST_F(LanguageTest, NoSavedLanguageStartsInEnglish) {
    auto scene = Start();
    EXPECT_EQ(scene->pmc->iLanguage, 0);
    EXPECT_EQ(scene->pmc->textChangeLanguage->text, "English");
    EXPECT_EQ(scene->pmc->textRewardAd->text, "Reward Ad");
    EXPECT_EQ(scene->pmc->textSave->text, "Save");
    EXPECT_EQ(scene->pmc->textGoList[0]->text, "Room 2-1");
    EXPECT_EQ(scene->pmc->textPersonActionList[0]->text, "Greet");
}

TEST_F(LanguageTest, ChangeCyclesAndTellsTheDirectorButDoesNotSave) {
    auto scene = Start();
    scene->pmc->ChangeLanguage();
    EXPECT_EQ(scene->pmc->iLanguage, 1);
    EXPECT_EQ(*scene->directorLanguage, 1);
    EXPECT_EQ(scene->pmc->textChangeLanguage->text, "日本語");
    EXPECT_EQ(scene->pmc->textRewardAd->text, "動画を見てコイン");
    const char* actions[] = {"あいさつ", "褒める", "けなす", "ついてきて", "キス", "抱きつく", "プレゼント"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(scene->pmc->textPersonActionList[i]->text, actions[i]);
    scene->Tick();
    EXPECT_EQ(scene->pmc->textMoney->text, "お金:5000円");  // own labels from the next frame
    scene->pmc->ChangeLanguage();
    EXPECT_EQ(scene->pmc->iLanguage, 0);
    EXPECT_EQ(*scene->directorLanguage, 0);
    scene->pmc->ChangeLanguage();
    scene.reset();  // restart without saving: the old language is back
    EXPECT_EQ(Start()->pmc->iLanguage, 0);
}

TEST_F(LanguageTest, SavedLanguageIsLoadedAtTheNextStart) {
    auto scene = Start();
    scene->pmc->ChangeLanguage();
    scene->pmc->SaveLanguage();
    scene.reset();
    scene = Start();
    EXPECT_EQ(scene->pmc->iLanguage, 1);
    EXPECT_EQ(scene->pmc->textSave->text, "保存");
    EXPECT_EQ(scene->pmc->textEventList[0]->text, scene->director->Table("eventList_jp")[0]);
    EXPECT_EQ(GameSaveStore().Kind("iLanguage"), StoredKind::Integer);
}

}  // namespace
}  // namespace st::game
