#pragma once
// The looping animation a decorative cat shows. Values outside the named range are legal
// scene data; the cat shows its first idle animation for them.
#include <array>
#include <cstdint>

#include "game/shared/enum_entry.h"

namespace st::game {

enum class CatState : std::int32_t {
    A_idle = 0,
    A_walk = 1,
    A_run = 2,
    A_play = 3,
    A_cry = 4,
    B_idle = 5,
    C_idle = 6,
    D_idle = 7,
    E_idle = 8,
};

inline constexpr std::array kCatStateNames{
    ST_ENUM_ENTRY(CatState, A_idle), ST_ENUM_ENTRY(CatState, A_walk),
    ST_ENUM_ENTRY(CatState, A_run),  ST_ENUM_ENTRY(CatState, A_play),
    ST_ENUM_ENTRY(CatState, A_cry),  ST_ENUM_ENTRY(CatState, B_idle),
    ST_ENUM_ENTRY(CatState, C_idle), ST_ENUM_ENTRY(CatState, D_idle),
    ST_ENUM_ENTRY(CatState, E_idle),
};

template <>
inline constexpr std::span<const EnumEntry> kEnumNames<CatState> = kCatStateNames;

}  // namespace st::game
