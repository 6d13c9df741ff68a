/*
 * Checks how the player's figures and the language travel between a game scene and the save store.
 * The fixture first points the store at an empty directory; a test may then write keys into it by
 * hand, and a Game built after that runs one frame, in which the director loads what is stored.
 * Figures are compared as whole SavedProgress values, so one wrong field fails the check.
 */
#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "engine/store/store_system.h"
#include "game/director/saved_progress.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

// The figures are passed by position, so their order must follow the fields of SavedProgress.
SavedProgress ProgressOf(const PlayerMoveController& p) {
    return {p.iLevel, p.iFelldownEnemyCount, p.iExp, p.iHp, p.iMoney, p.iAttackPower, p.iDefensePower,
            p.strNameEN, p.strNameJP};
}

void SetProgress(PlayerMoveController& p, const SavedProgress& v) {
    p.iLevel = v.level;
    p.iFelldownEnemyCount = v.felldownEnemy;
    p.iExp = v.exp;
    p.iHp = v.hp;
    p.iMoney = v.money;
    p.iAttackPower = v.attackPower;
    p.iDefensePower = v.defensePower;
    p.strNameEN = v.nameEN;
    p.strNameJP = v.nameJP;
}

// Every value differs from its value when missing and from the player's starting figures.
const SavedProgress kPlayed{7, 13, 420, 64, 12345, 40, 9, "Aoi Sato", "佐藤 葵"};
const SavedProgress kFresh{1, 0, 0, 100, 0, 25, 0, "", ""};

class SavesTest : public ::testing::Test {
protected:
    // Must come before the first Game, because an engine that has already opened its store keeps
    // the old directory.
    SavesTest() : dir_(UseFreshTestStore()) {}
    // A game scene's director and player on the store of this test.
    struct Game {
        // The panels must be in place before the frame, since the director's start-up switches
        // them and loads the save in that frame.
        Game() {
            school.AddDirectorPanels(school.AddDirector());
            school.Tick();
        }
        SchoolScene school;
        PlayerMoveController& player() { return *school.player; }
        GameManager& director() { return *school.director; }
    };
    std::filesystem::path dir_;
};

TEST_F(SavesTest, AFreshStoreGivesEveryValueWhenMissingAndTheGameKeepsItsStartingFigures) {
    Game game;
    const SavedProgress starting = ProgressOf(PlayerMoveController());
    EXPECT_EQ(ProgressOf(game.player()), starting) << "nothing saved: nothing loaded at start";
    // Unlike start-up, an explicit load of an empty store overwrites the player with the values
    // for missing keys, such as level 1.
    game.director().LoadGame();
    EXPECT_EQ(ProgressOf(game.player()), kFresh);
    EXPECT_EQ(game.player().MAX_HP, 100);
}

TEST_F(SavesTest, SaveThenLoadRestoresAllNineAndTheNextGameStartsFromThem) {
    {
        Game game;
        SetProgress(game.player(), kPlayed);
        game.director().SaveGame();
        EXPECT_EQ(ReadProgress(GameSaveStore()), kPlayed);
        // Overwritten first, so that the figures seen after the load can only come from the store.
        SetProgress(game.player(), kFresh);
        game.director().LoadGame();
        EXPECT_EQ(ProgressOf(game.player()), kPlayed);
    }
    Game next;  // the program starts again on the same store
    EXPECT_EQ(ProgressOf(next.player()), kPlayed);
}

TEST_F(SavesTest, AStoreWithOnlyMoneyGivesTheRestTheirValuesWhenMissing) {
    // Written before the Game exists, so its start-up finds this key; one key is enough to make it
    // load.
    SaveStore::OpenInDirectory(dir_)->SaveInt("Money", 4200);
    Game game;
    SavedProgress expected = kFresh;
    expected.money = 4200;
    EXPECT_EQ(ProgressOf(game.player()), expected) << "loaded at start";
    SetProgress(game.player(), kPlayed);
    game.director().LoadGame();
    EXPECT_EQ(ProgressOf(game.player()), expected);
}

TEST_F(SavesTest, ASaveTakenAtZeroHitPointsComesBackAlive) {
    Game game;
    SavedProgress dead = kPlayed;
    dead.hp = 0;
    SetProgress(game.player(), dead);
    game.director().SaveGame();
    // The fallback of -1 tells a stored 0 from a missing key; the change from 0 to 100 happens on
    // load.
    EXPECT_EQ(GameSaveStore().LoadInt("HP", -1), 0) << "the save itself is what the player had";
    game.director().LoadGame();
    SavedProgress expected = kPlayed;
    expected.hp = 100;
    EXPECT_EQ(ProgressOf(game.player()), expected);
}

TEST_F(SavesTest, ValuesOfTheWrongTypeInTheStoreAreTakenAsMissing) {
    {
        const auto store = SaveStore::OpenInDirectory(dir_);
        store->SaveString("Level", "seven");
        store->SaveInt("NameEN", 7);
    }
    Game game;
    EXPECT_EQ(ProgressOf(game.player()), kFresh);
}

// The language: every scene reads the last saved index when it starts; the game's own switch
// relabels the menus but saves nothing.
TEST_F(SavesTest, TheLanguageSwitchedInTheGameIsNotSavedAndTheNextStartReadsTheStoredOne) {
    SaveStore::OpenInDirectory(dir_)->SaveInt("iLanguage", 1);
    {
        Game game;
        EXPECT_EQ(game.director().iLanguage, 1);
        game.player().iLanguage = 1;
        game.director().ChangeLanguage();  // the director's own switch does nothing
        game.director().SaveLanguage();
        EXPECT_EQ(game.director().iLanguage, 1);
        // The field now differs from the stored 1, so a 1 in the next game speaks for the store.
        game.director().iLanguage = 0;  // as the player's switch writes it
        EXPECT_EQ(GameSaveStore().LoadInt("iLanguage", -1), 1);
    }
    Game next;
    EXPECT_EQ(next.director().iLanguage, 1);
}

}  // namespace
}  // namespace st::game::test
