#pragma once
// The director's enumerations: the kind of a teleport destination, the inner place an
// inner-place trigger belongs to, and the purpose of a rewarded ad.
#include <array>
#include <cstdint>

#include "game/shared/enum_entry.h"

namespace st::game {

// Upper-case values, and the names are written to the log when teleporting.
enum class PlaceType : std::int32_t {
    NONE = 0,
    NORMAL = 1,
    SCHOOL_INNER = 2,
    CAFE_INNER = 3,
    POOL_INNER = 4,
    SUSHI_INNER = 5,
    BAR_INNER = 6,
};

enum class SwitchPlace : std::int32_t {
    SchoolInner = 0,
    Cafe = 1,
    Bar = 2,
    Pool = 3,
};

enum class RewardedType : std::int32_t {
    None = 0,
    GetClothes = 1,
    GetHairStyle = 2,
    EarnMoney = 3,
    Continue = 4,
};

inline constexpr std::array kPlaceTypeNames{
    ST_ENUM_ENTRY(PlaceType, NONE),         ST_ENUM_ENTRY(PlaceType, NORMAL),
    ST_ENUM_ENTRY(PlaceType, SCHOOL_INNER), ST_ENUM_ENTRY(PlaceType, CAFE_INNER),
    ST_ENUM_ENTRY(PlaceType, POOL_INNER),   ST_ENUM_ENTRY(PlaceType, SUSHI_INNER),
    ST_ENUM_ENTRY(PlaceType, BAR_INNER),
};

inline constexpr std::array kSwitchPlaceNames{
    ST_ENUM_ENTRY(SwitchPlace, SchoolInner),
    ST_ENUM_ENTRY(SwitchPlace, Cafe),
    ST_ENUM_ENTRY(SwitchPlace, Bar),
    ST_ENUM_ENTRY(SwitchPlace, Pool),
};

inline constexpr std::array kRewardedTypeNames{
    ST_ENUM_ENTRY(RewardedType, None),         ST_ENUM_ENTRY(RewardedType, GetClothes),
    ST_ENUM_ENTRY(RewardedType, GetHairStyle), ST_ENUM_ENTRY(RewardedType, EarnMoney),
    ST_ENUM_ENTRY(RewardedType, Continue),
};

template <>
inline constexpr std::span<const EnumEntry> kEnumNames<PlaceType> = kPlaceTypeNames;
template <>
inline constexpr std::span<const EnumEntry> kEnumNames<SwitchPlace> = kSwitchPlaceNames;
template <>
inline constexpr std::span<const EnumEntry> kEnumNames<RewardedType> = kRewardedTypeNames;

}  // namespace st::game
