/*
 * Converts the ad outcomes to and from their setting names through one table per enum, so both
 * directions share the same spelling.
 */
#include "engine/platform/ad_settings.h"

#include <array>
#include <utility>

namespace st::platform {
namespace {

constexpr std::array<std::pair<AdLoadOutcome, std::string_view>, 3> kLoadNames{{
    {AdLoadOutcome::Fill, "fill"},
    {AdLoadOutcome::NoFill, "no_fill"},
    {AdLoadOutcome::Failure, "failure"},
}};

constexpr std::array<std::pair<AdShowOutcome, std::string_view>, 4> kShowNames{{
    {AdShowOutcome::Finish, "finish"},
    {AdShowOutcome::Skip, "skip"},
    {AdShowOutcome::Fail, "fail"},
    {AdShowOutcome::Manual, "manual"},
}};

// A value without a row gives "?", which ValueOf does not accept back.
template <typename Table, typename Enum>
std::string_view NameOf(const Table& table, Enum value) {
    for (const auto& [v, name] : table) {
        if (v == value) return name;
    }
    return "?";
}

// Enum stands first because callers must name it, while Table is deduced. The match is exact:
// "no_fill" parses, "No_Fill" and an empty name give nullopt.
template <typename Enum, typename Table>
std::optional<Enum> ValueOf(const Table& table, std::string_view name) {
    for (const auto& [v, n] : table) {
        if (n == name) return v;
    }
    return std::nullopt;
}

}  // namespace

std::string_view ToString(AdLoadOutcome outcome) { return NameOf(kLoadNames, outcome); }
std::string_view ToString(AdShowOutcome outcome) { return NameOf(kShowNames, outcome); }

std::optional<AdLoadOutcome> ParseAdLoadOutcome(std::string_view name) {
    return ValueOf<AdLoadOutcome>(kLoadNames, name);
}
std::optional<AdShowOutcome> ParseAdShowOutcome(std::string_view name) {
    return ValueOf<AdShowOutcome>(kShowNames, name);
}

}  // namespace st::platform
