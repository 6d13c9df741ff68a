#pragma once
// The player controller's enumerations, and the clothes-kind numbers used by the clothes
// switch and by changing places. Note that the clothes-kind numbers are ordered differently
// from PlayerClothes (1 is bathing, 3 the pool's swimwear).
#include <array>
#include <cstdint>

#include "game/shared/enum_entry.h"

namespace st::game {

enum class PlayerState : std::int32_t {
    Idle = 0,
    Walk = 1,
    Run = 2,
    Sit = 3,
    Kick = 4,
    Punch = 5,
    Attack = 6,
    Die = 7,
    Damage = 8,
    Shoot = 9,
};

// Shared by the player controller and the weapon models: both declare the same names and values.
enum class WeaponType : std::int32_t {
    None = 0,
    Pistol = 1,
    Rifle = 2,
    RPG = 3,
};

enum class PlayerClothes : std::int32_t {
    Normal = 0,
    Swimwear = 1,
    Bathtowel = 2,
    Naked = 3,
};

enum class InputType : std::int32_t {
    Normal = 0,
    NewJoystick = 1,
    KeyBoard = 2,
};

// Clothes kinds, plain integers (the `iClothId` of a changing place holds one of them).
inline constexpr std::int32_t CLOTH_NORMAL = 0;
inline constexpr std::int32_t CLOTH_BATHING = 1;
inline constexpr std::int32_t CLOTH_BATHTOWEL = 2;
inline constexpr std::int32_t CLOTH_POOL = 3;

inline constexpr std::array kPlayerStateNames{
    ST_ENUM_ENTRY(PlayerState, Idle),   ST_ENUM_ENTRY(PlayerState, Walk),
    ST_ENUM_ENTRY(PlayerState, Run),    ST_ENUM_ENTRY(PlayerState, Sit),
    ST_ENUM_ENTRY(PlayerState, Kick),   ST_ENUM_ENTRY(PlayerState, Punch),
    ST_ENUM_ENTRY(PlayerState, Attack), ST_ENUM_ENTRY(PlayerState, Die),
    ST_ENUM_ENTRY(PlayerState, Damage), ST_ENUM_ENTRY(PlayerState, Shoot),
};

inline constexpr std::array kWeaponTypeNames{
    ST_ENUM_ENTRY(WeaponType, None),
    ST_ENUM_ENTRY(WeaponType, Pistol),
    ST_ENUM_ENTRY(WeaponType, Rifle),
    ST_ENUM_ENTRY(WeaponType, RPG),
};

inline constexpr std::array kPlayerClothesNames{
    ST_ENUM_ENTRY(PlayerClothes, Normal),
    ST_ENUM_ENTRY(PlayerClothes, Swimwear),
    ST_ENUM_ENTRY(PlayerClothes, Bathtowel),
    ST_ENUM_ENTRY(PlayerClothes, Naked),
};

inline constexpr std::array kInputTypeNames{
    ST_ENUM_ENTRY(InputType, Normal),
    ST_ENUM_ENTRY(InputType, NewJoystick),
    ST_ENUM_ENTRY(InputType, KeyBoard),
};

// Names of the clothes-kind numbers, for scene fields that hold one of them.
inline constexpr std::array kClothKindNames{
    EnumEntry{CLOTH_NORMAL, "CLOTH_NORMAL"},
    EnumEntry{CLOTH_BATHING, "CLOTH_BATHING"},
    EnumEntry{CLOTH_BATHTOWEL, "CLOTH_BATHTOWEL"},
    EnumEntry{CLOTH_POOL, "CLOTH_POOL"},
};

template <>
inline constexpr std::span<const EnumEntry> kEnumNames<PlayerState> = kPlayerStateNames;
template <>
inline constexpr std::span<const EnumEntry> kEnumNames<WeaponType> = kWeaponTypeNames;
template <>
inline constexpr std::span<const EnumEntry> kEnumNames<PlayerClothes> = kPlayerClothesNames;
template <>
inline constexpr std::span<const EnumEntry> kEnumNames<InputType> = kInputTypeNames;

}  // namespace st::game
