#pragma once
// Names of enumeration values, so scene files and the driver can set enums by name as well as
// by number. Either declare `std::span<const st::EnumName> StEnumNames(E)` in the enumeration's
// namespace (found by argument-dependent lookup) or specialise EnumNames<E> with ST_ENUM_NAMES.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace st {

struct EnumName {
    std::int32_t value;
    const char* name;
};

template <class E>
struct EnumNames {
    static constexpr bool kKnown = requires { StEnumNames(E{}); };
    static std::span<const EnumName> Entries() {
        if constexpr (kKnown) return StEnumNames(E{});
        else return {};
    }
};

template <class E>
std::optional<std::int32_t> EnumValueByName(std::string_view name) {
    for (const EnumName& e : EnumNames<E>::Entries())
        if (name == e.name) return e.value;
    return std::nullopt;
}

template <class E>
const char* EnumNameOf(std::int32_t value) {
    for (const EnumName& e : EnumNames<E>::Entries())
        if (e.value == value) return e.name;
    return nullptr;
}

}  // namespace st

// ST_ENUM_NAMES(ns::Type, table): table is a constexpr array (or span) of st::EnumName.
#define ST_ENUM_NAMES(Type, table)                                                        \
    template <>                                                                           \
    struct st::EnumNames<Type> {                                                          \
        static constexpr bool kKnown = true;                                              \
        static std::span<const st::EnumName> Entries() { return std::span<const st::EnumName>(table); } \
    }
