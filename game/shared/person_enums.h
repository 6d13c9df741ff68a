/*
 * Numbers what a person does, is and shows, and gives each enumeration a table of its names. The
 * tables reach the rest of the game through the kEnumNames specializations at the end, which
 * EnumName, ParseEnum and the registry's StEnumNames read. An enumerator therefore takes part in
 * lookups by name only once its table lists it.
 */
#pragma once
// The four enumerations of a person: what it is doing, what it is, which pose it shows and
// where a student belongs. Values are stored in scenes as integers.
#include <array>
#include <cstdint>

#include "game/shared/enum_entry.h"

namespace st::game {

// Activity mode.
enum class PersonMode : std::int32_t {
    // Scenes hold these numbers, so renumbering or inserting in the middle would change the
    // meaning of stored data; new modes belong at the end with a fresh number.
    Normal = 0,
    Escape = 1,
    Attack = 2,
    Swim = 3,
    Loop = 4,
    Gohome = 5,
    GoSchool = 6,
    GoToilet = 7,
    WaitingToAppear = 8,
    Attack_Pistol = 9,
    GoPcroom = 10,
    GoMeetingRoom1F = 11,
    InClass = 12,
    GoRestaurant = 13,
    EatRestaurant = 14,
    PissToilet = 15,
    GoBackClassroom = 16,
    GoCafe = 17,
    CafeDrink = 18,
};

// Kind of person.
enum class PersonType : std::int32_t {
    Student = 0,
    Teacher = 1,
    Staff = 2,
    Police = 3,
    Animal = 4,
    // Cat has its own value, so a test for Animal alone does not match it.
    Cat = 5,
};

// Animation/action state.
enum class PersonState : std::int32_t {
    // Names shared with PersonMode have other numbers here: Attack is 6 as a state but 2 as a
    // mode, and Swim is 11 against 3. A raw integer must be converted to the right enumeration.
    Idle = 0,
    Walk = 1,
    Run = 2,
    Sit = 3,
    Die = 4,
    Damage = 5,
    Attack = 6,
    Kick = 7,
    Punch = 8,
    Guard = 9,
    Crawl = 10,
    Swim = 11,
    SwimDown = 12,
    SimDie = 13,
    Idle_Aim = 14,
    Greet = 15,
    ShakeHand = 16,
    Kiss = 17,
    Hug = 18,
    // The table takes its text from this exact spelling, so renaming the enumerator also changes
    // the name that lookups accept.
    HugSholder = 19,
    Refuse = 20,
};

// Home place of a student; selects its seat table.
enum class PersonPlace : std::int32_t {
    ClassRoom = 0,
    Dojo = 1,
    Pool = 2,
    Cafe = 3,
};

// The array's size follows from its entries, so the compiler does not notice a forgotten one: that
// mode would still work as a number, but EnumName would return nullptr for it.
inline constexpr std::array kPersonModeNames{
    ST_ENUM_ENTRY(PersonMode, Normal),
    ST_ENUM_ENTRY(PersonMode, Escape),
    ST_ENUM_ENTRY(PersonMode, Attack),
    ST_ENUM_ENTRY(PersonMode, Swim),
    ST_ENUM_ENTRY(PersonMode, Loop),
    ST_ENUM_ENTRY(PersonMode, Gohome),
    ST_ENUM_ENTRY(PersonMode, GoSchool),
    ST_ENUM_ENTRY(PersonMode, GoToilet),
    ST_ENUM_ENTRY(PersonMode, WaitingToAppear),
    ST_ENUM_ENTRY(PersonMode, Attack_Pistol),
    ST_ENUM_ENTRY(PersonMode, GoPcroom),
    ST_ENUM_ENTRY(PersonMode, GoMeetingRoom1F),
    ST_ENUM_ENTRY(PersonMode, InClass),
    ST_ENUM_ENTRY(PersonMode, GoRestaurant),
    ST_ENUM_ENTRY(PersonMode, EatRestaurant),
    ST_ENUM_ENTRY(PersonMode, PissToilet),
    ST_ENUM_ENTRY(PersonMode, GoBackClassroom),
    ST_ENUM_ENTRY(PersonMode, GoCafe),
    ST_ENUM_ENTRY(PersonMode, CafeDrink),
};

inline constexpr std::array kPersonTypeNames{
    ST_ENUM_ENTRY(PersonType, Student), ST_ENUM_ENTRY(PersonType, Teacher),
    ST_ENUM_ENTRY(PersonType, Staff),   ST_ENUM_ENTRY(PersonType, Police),
    ST_ENUM_ENTRY(PersonType, Animal),  ST_ENUM_ENTRY(PersonType, Cat),
};

// Each entry pairs number and spelling, so Idle_Aim becomes {14, "Idle_Aim"}.
inline constexpr std::array kPersonStateNames{
    ST_ENUM_ENTRY(PersonState, Idle),      ST_ENUM_ENTRY(PersonState, Walk),
    ST_ENUM_ENTRY(PersonState, Run),       ST_ENUM_ENTRY(PersonState, Sit),
    ST_ENUM_ENTRY(PersonState, Die),       ST_ENUM_ENTRY(PersonState, Damage),
    ST_ENUM_ENTRY(PersonState, Attack),    ST_ENUM_ENTRY(PersonState, Kick),
    ST_ENUM_ENTRY(PersonState, Punch),     ST_ENUM_ENTRY(PersonState, Guard),
    ST_ENUM_ENTRY(PersonState, Crawl),     ST_ENUM_ENTRY(PersonState, Swim),
    ST_ENUM_ENTRY(PersonState, SwimDown),  ST_ENUM_ENTRY(PersonState, SimDie),
    ST_ENUM_ENTRY(PersonState, Idle_Aim),  ST_ENUM_ENTRY(PersonState, Greet),
    ST_ENUM_ENTRY(PersonState, ShakeHand), ST_ENUM_ENTRY(PersonState, Kiss),
    ST_ENUM_ENTRY(PersonState, Hug),       ST_ENUM_ENTRY(PersonState, HugSholder),
    ST_ENUM_ENTRY(PersonState, Refuse),
};

inline constexpr std::array kPersonPlaceNames{
    ST_ENUM_ENTRY(PersonPlace, ClassRoom),
    ST_ENUM_ENTRY(PersonPlace, Dojo),
    ST_ENUM_ENTRY(PersonPlace, Pool),
    ST_ENUM_ENTRY(PersonPlace, Cafe),
};

// Without this specialization kEnumNames<PersonMode> would be the empty default span, and every
// lookup by name would find nothing.
template <>
inline constexpr std::span<const EnumEntry> kEnumNames<PersonMode> = kPersonModeNames;
template <>
inline constexpr std::span<const EnumEntry> kEnumNames<PersonType> = kPersonTypeNames;
template <>
inline constexpr std::span<const EnumEntry> kEnumNames<PersonState> = kPersonStateNames;
template <>
inline constexpr std::span<const EnumEntry> kEnumNames<PersonPlace> = kPersonPlaceNames;

}  // namespace st::game
