// The clothes set: adopting the active entry, showing by number and by index, wrapping.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/player/clothes.h"

namespace st::game {
namespace {

// Three entries numbered 10, 20 and 30, all active at first, so a test has to hide one itself to
// change which entry the start-up adopts.
struct ClothesFixture : ::testing::Test {
    ClothesFixture() {
        set = &engine.scene().CreateObject("Set").AddComponent<ClothesSet>();
        for (int no : {10, 20, 30}) {
            GameObject& o = engine.scene().CreateObject("Clothes" + std::to_string(no), &set->gameObject());
            Clothes& c = o.AddComponent<Clothes>();
            c.iClothesNo = no;
            // These ids run from 1 to 3, but the set's iCurrentClothesId holds the array index:
            // for number 20 it is 1, although that entry's own id is 2.
            c.iClothesId = no / 10;
            set->clothesArray.Add(&c);
        }
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const auto& c : set->clothesArray) out.push_back(c->gameObject().activeSelf());
        return out;
    }
    Engine engine;
    ClothesSet* set = nullptr;
};

TEST_F(ClothesFixture, StartAdoptsTheLastActiveEntry) {
    // Entries 0 and 1 stay active and the set takes index 1, so the later of several active
    // entries wins.
    set->clothesArray[2]->gameObject().SetActive(false);
    engine.Tick();
    EXPECT_EQ(set->iCurrentClothesId, 1);
    EXPECT_EQ(set->iCurrentClothesNo, 20);
    EXPECT_EQ(set->currentClothes.Get(), set->clothesArray[1].Get());
}

TEST_F(ClothesFixture, NextAndPrevWrapAround) {
    engine.Tick();
    // The adopted index is already the last one, so the first NextClothes has to wrap from 2 to 0,
    // and PrevClothes then wraps from 0 back to 2.
    ASSERT_EQ(set->iCurrentClothesId, 2);
    set->NextClothes();
    EXPECT_EQ(set->iCurrentClothesId, 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    set->PrevClothes();
    EXPECT_EQ(set->iCurrentClothesId, 2);
    EXPECT_EQ(set->iCurrentClothesNo, 30);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    set->PrevClothes();
    EXPECT_EQ(set->iCurrentClothesId, 1);
}

TEST_F(ClothesFixture, ByNumberShowsThatEntryAndLogsIt) {
    engine.Tick();
    LogCapture log;
    set->SetClothesByNo(20);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(set->iCurrentClothesId, 1);
    EXPECT_TRUE(log.Contains("Clothes No:20 にセット"));
}

TEST_F(ClothesFixture, AnEmptySlotEndsTheWalkWithOneLine) {
    engine.Tick();
    // The array is now 10, empty, 20, 30. The insert happens after the start-up, so the set still
    // holds index 2 from the old order.
    set->clothesArray.Items().insert(set->clothesArray.begin() + 1, Ref<Clothes>());
    LogCapture log;
    set->SetClothesByNo(30);  // entry 0 hidden, the empty slot stops the walk
    EXPECT_EQ(log.Count("ClothesSet :: SetClothesByNo:: Exception:"), 1u);
    EXPECT_FALSE(set->clothesArray[0]->gameObject().activeSelf());
    EXPECT_TRUE(set->clothesArray[2]->gameObject().activeSelf());  // later entries keep their look
    EXPECT_TRUE(set->clothesArray[3]->gameObject().activeSelf());
    EXPECT_EQ(set->iCurrentClothesId, 2);  // the 30 at index 3 was never reached
}

// No entry has index 7, so the walk hides all three and never reaches the step that changes the
// current entry. The set then names a current entry that is not shown.
TEST_F(ClothesFixture, IndexOutsideHidesEverythingAndKeepsTheCurrent) {
    engine.Tick();
    Clothes* before = set->currentClothes.Get();
    set->SetClothesById(7);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(set->currentClothes.Get(), before);
}

}  // namespace
}  // namespace st::game
