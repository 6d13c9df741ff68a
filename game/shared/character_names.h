#pragma once
// The five selectable characters; a value is also the character number of its model.
#include <array>
#include <cstdint>

#include "game/shared/enum_entry.h"

namespace st::game {

enum class CharacterNames : std::int32_t {
    Vuz = 0,
    Riraro = 1,
    Zevovo = 2,
    Rizize = 3,
    Radud = 4,
};

inline constexpr std::array kCharacterNamesNames{
    ST_ENUM_ENTRY(CharacterNames, Vuz),    ST_ENUM_ENTRY(CharacterNames, Riraro),
    ST_ENUM_ENTRY(CharacterNames, Zevovo), ST_ENUM_ENTRY(CharacterNames, Rizize),
    ST_ENUM_ENTRY(CharacterNames, Radud),
};

template <>
inline constexpr std::span<const EnumEntry> kEnumNames<CharacterNames> = kCharacterNamesNames;

}  // namespace st::game
