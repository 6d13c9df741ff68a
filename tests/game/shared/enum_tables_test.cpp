/*
 * Pins the enum name tables to a hand-written copy of their names and values, because scene data
 * stores the integers and a reordered enum would silently change their meaning. AllTables supplies
 * the expected contents, and the first two tests walk it: one compares each table entry by entry,
 * the other sends each entry through the lookups in both directions. The remaining tests cover
 * lookups that must find nothing, the typed helpers built on the tables, and numberings that are
 * easily confused with each other.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/cat_state.h"
#include "game/shared/character_names.h"
#include "game/shared/director_enums.h"
#include "game/shared/enum_entry.h"
#include "game/shared/language.h"
#include "game/shared/person_enums.h"
#include "game/shared/player_enums.h"
#include "game/shared/vehicle_enums.h"

namespace st::game {
namespace {

// Expected contents of one table. The span only refers to the table, whereas the names are a
// separate copy written out here, so a change to an enum has to be repeated in this list on
// purpose.
struct TableCase {
    const char* label;
    std::span<const EnumEntry> table;
    // Stated apart from the names so that a name dropped from both the table and the list below
    // still fails.
    std::size_t count;
    // Every name in value order: values are 0, 1, 2, ... in the listed order.
    std::vector<std::string_view> names;
};

std::vector<TableCase> AllTables() {
    return {
        {"PersonMode",
         kPersonModeNames,
         19,
         {"Normal", "Escape", "Attack", "Swim", "Loop", "Gohome", "GoSchool", "GoToilet",
          "WaitingToAppear", "Attack_Pistol", "GoPcroom", "GoMeetingRoom1F", "InClass",
          "GoRestaurant", "EatRestaurant", "PissToilet", "GoBackClassroom", "GoCafe", "CafeDrink"}},
        {"PersonType",
         kPersonTypeNames,
         6,
         {"Student", "Teacher", "Staff", "Police", "Animal", "Cat"}},
        {"PersonState",
         kPersonStateNames,
         21,
         {"Idle",     "Walk",  "Run",       "Sit",   "Die",  "Damage",     "Attack",
          "Kick",     "Punch", "Guard",     "Crawl", "Swim", "SwimDown",   "SimDie",
          "Idle_Aim", "Greet", "ShakeHand", "Kiss",  "Hug",  "HugSholder", "Refuse"}},
        {"PersonPlace", kPersonPlaceNames, 4, {"ClassRoom", "Dojo", "Pool", "Cafe"}},
        {"CatState",
         kCatStateNames,
         9,
         {"A_idle", "A_walk", "A_run", "A_play", "A_cry", "B_idle", "C_idle", "D_idle", "E_idle"}},
        {"VehicleType", kVehicleTypeNames, 5, {"Bike", "Car", "Bus", "Tram", "Helicopter"}},
        {"vehicle::State", vehicle::kStateNames, 3, {"Idle", "Run", "Ridden"}},
        {"PlayerState",
         kPlayerStateNames,
         10,
         {"Idle", "Walk", "Run", "Sit", "Kick", "Punch", "Attack", "Die", "Damage", "Shoot"}},
        {"WeaponType", kWeaponTypeNames, 4, {"None", "Pistol", "Rifle", "RPG"}},
        {"PlayerClothes", kPlayerClothesNames, 4, {"Normal", "Swimwear", "Bathtowel", "Naked"}},
        {"InputType", kInputTypeNames, 3, {"Normal", "NewJoystick", "KeyBoard"}},
        {"CLOTH_",
         kClothKindNames,
         4,
         {"CLOTH_NORMAL", "CLOTH_BATHING", "CLOTH_BATHTOWEL", "CLOTH_POOL"}},
        {"CharacterNames", kCharacterNamesNames, 5, {"Vuz", "Riraro", "Zevovo", "Rizize", "Radud"}},
        {"PlaceType",
         kPlaceTypeNames,
         7,
         {"NONE", "NORMAL", "SCHOOL_INNER", "CAFE_INNER", "POOL_INNER", "SUSHI_INNER",
          "BAR_INNER"}},
        {"SwitchPlace", kSwitchPlaceNames, 4, {"SchoolInner", "Cafe", "Bar", "Pool"}},
        {"RewardedType",
         kRewardedTypeNames,
         5,
         {"None", "GetClothes", "GetHairStyle", "EarnMoney", "Continue"}},
    };
}

// Value and position must agree, so a gap, a swap or an insertion in the middle fails at the first
// index it moves. In PersonMode, for example, "Attack" must sit at index 2 and hold 2.
TEST(EnumTables, ValuesAndNamesInListedOrder) {
    for (const TableCase& c : AllTables()) {
        SCOPED_TRACE(c.label);
        // Both sizes are asserted before the loop because it indexes the table and the names with
        // one counter. A failed ASSERT leaves the whole test, so later tables are not checked in
        // that run.
        ASSERT_EQ(c.table.size(), c.count);
        ASSERT_EQ(c.names.size(), c.count);
        for (std::size_t i = 0; i < c.table.size(); ++i) {
            EXPECT_EQ(c.table[i].value, static_cast<std::int32_t>(i));
            EXPECT_EQ(std::string_view(c.table[i].name), c.names[i]);
        }
    }
}

TEST(EnumTables, EveryEntryRoundTrips) {
    for (const TableCase& c : AllTables()) {
        SCOPED_TRACE(c.label);
        // A fresh set for each table: names such as "Idle" occur in several enums and must be
        // unique only within one.
        std::set<std::string> seen;
        for (const EnumEntry& entry : c.table) {
            // With a duplicate name, a lookup by name could return only one of the two values, and
            // the round trip would be lost for the other.
            EXPECT_TRUE(seen.insert(entry.name).second) << "duplicate name " << entry.name;
            const auto value = FindEnumValue(c.table, entry.name);
            ASSERT_TRUE(value.has_value()) << entry.name;
            EXPECT_EQ(*value, entry.value);
            // Compares the characters, not the pointers, and reports a null result as a failure
            // instead of crashing.
            EXPECT_STREQ(FindEnumName(c.table, entry.value), entry.name);
        }
    }
}

TEST(EnumTables, UnknownNamesAndValuesFindNothing) {
    // PersonMode has 19 names with values 0 to 18, so 19 is the first value past the end and -1
    // the first before the start.
    EXPECT_EQ(FindEnumName(kPersonModeNames, 19), nullptr);
    EXPECT_EQ(FindEnumName(kPersonModeNames, -1), nullptr);
    EXPECT_FALSE(
        FindEnumValue(kPersonModeNames, "attack").has_value());  // names are case-sensitive
    EXPECT_FALSE(FindEnumValue(kPersonModeNames, "").has_value());
    // PlaceType spells this name SCHOOL_INNER and SwitchPlace spells it SchoolInner; a mixture of
    // the two matches neither.
    EXPECT_FALSE(FindEnumValue(kPlaceTypeNames, "School_Inner").has_value());
}

TEST(EnumTables, TypedHelpersUseTheRegisteredTable) {
    EXPECT_STREQ(EnumName(PlaceType::CAFE_INNER), "CAFE_INNER");
    EXPECT_STREQ(EnumName(vehicle::State::Ridden), "Ridden");
    EXPECT_EQ(ParseEnum<PersonMode>("WaitingToAppear"), PersonMode::WaitingToAppear);
    EXPECT_EQ(ParseEnum<WeaponType>("RPG"), WeaponType::RPG);
    EXPECT_FALSE(ParseEnum<CatState>("A_sleep").has_value());

    // Scene data may hold values without a name; they stay representable.
    const CatState outside = FromInt<CatState>(9);
    // CatState names the values 0 to 8. The conversion keeps 9 unchanged instead of clamping it,
    // so code that needs a named state has to ask IsNamedValue.
    EXPECT_EQ(ToInt(outside), 9);
    EXPECT_FALSE(IsNamedValue(outside));
    EXPECT_TRUE(IsNamedValue(CatState::E_idle));
    EXPECT_FALSE(IsNamedValue(FromInt<WeaponType>(4)));
}

// The listed-order test above fixes every stored integer; these are the comparisons that
// mix two numberings or test a range.
TEST(EnumTables, NumberingsOtherCodeMixes) {
    // Clothes-kind numbers and PlayerClothes differ: 1 is bathing here, swimwear there.
    EXPECT_EQ(CLOTH_BATHING, 1);
    EXPECT_EQ(ToInt(PlayerClothes::Swimwear), 1);
    EXPECT_EQ(CLOTH_POOL, 3);
    // At 3 the numberings part again: it is CLOTH_POOL as a clothes kind but Naked as
    // PlayerClothes, so passing one number off as the other changes the outfit.
    EXPECT_EQ(ToInt(PlayerClothes::Naked), 3);
    EXPECT_EQ(kLanguageEnglish, 0);
    EXPECT_EQ(kLanguageJapanese, 1);
    EXPECT_TRUE(IsKnownLanguage(0));
    EXPECT_TRUE(IsKnownLanguage(1));
    // Only 0 and 1 are known, so the numbers just outside on both sides are refused.
    EXPECT_FALSE(IsKnownLanguage(2));
    EXPECT_FALSE(IsKnownLanguage(-1));
}

}  // namespace
}  // namespace st::game
