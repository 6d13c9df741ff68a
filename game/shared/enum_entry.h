#pragma once
// Name tables for the game's 32-bit enumerations, so that scene files, the registry and the
// automation driver can set and show enum fields by name. Every enum header defines its
// table as `kXxxNames` and registers it with `kEnumNames<Xxx>`.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/scene/enum_names.h"

namespace st::game {

using EnumEntry = ::st::EnumName;

// Names of the values of E; empty for an enumeration without a registered table.
template <typename E>
inline constexpr std::span<const EnumEntry> kEnumNames{};

// Lets the engine's registry find the table (argument-dependent lookup); enumerations in a
// nested namespace bring it in with `using ::st::game::StEnumNames;`.
template <typename E>
requires std::is_enum_v<E>
std::span<const EnumEntry> StEnumNames(E) {
    return kEnumNames<E>;
}

// The stored integer of an enum value (scenes and save data hold these).
template <typename E>
requires std::is_enum_v<E>
constexpr std::int32_t ToInt(E value) {
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    return static_cast<std::int32_t>(value);
}

// Any 32-bit value is representable: scene data may hold values that have no name, and the
// behaviours decide what such a value does.
template <typename E>
requires std::is_enum_v<E>
constexpr E FromInt(std::int32_t value) {
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    return static_cast<E>(value);
}

// The name of `value`, or nullptr when the table has no entry for it.
const char* FindEnumName(std::span<const EnumEntry> table, std::int32_t value);

// The value named `name` (exact, case-sensitive), or nothing.
std::optional<std::int32_t> FindEnumValue(std::span<const EnumEntry> table, std::string_view name);

template <typename E>
requires std::is_enum_v<E>
const char* EnumName(E value) {
    return FindEnumName(kEnumNames<E>, ToInt(value));
}

template <typename E>
requires std::is_enum_v<E> std::optional<E> ParseEnum(std::string_view name) {
    const std::optional<std::int32_t> value = FindEnumValue(kEnumNames<E>, name);
    if (!value) return std::nullopt;
    return FromInt<E>(*value);
}

// Whether `value` is one of the named values of E.
template <typename E>
requires std::is_enum_v<E>
bool IsNamedValue(E value) {
    return EnumName(value) != nullptr;
}

}  // namespace st::game

// One table entry whose name is the enumerator's own spelling, so a table cannot disagree
// with its enumeration: ST_ENUM_ENTRY(PersonMode, Attack) -> {2, "Attack"}.
#define ST_ENUM_ENTRY(Enum, Value)             \
    ::st::game::EnumEntry {                    \
        ::st::game::ToInt(Enum::Value), #Value \
    }
