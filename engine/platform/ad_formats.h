#pragma once
// The forms of the ad-service identifiers. The settings loader and the ad providers both check
// them, so a malformed value is caught where it is read and again where it is used.
#include <string_view>

namespace st::platform {

inline constexpr std::size_t kSdkKeyLength = 86;
inline constexpr std::size_t kAdUnitIdLength = 16;
inline constexpr std::size_t kGameIdLength = 7;

// Exactly 86 characters of [A-Za-z0-9_-].
bool IsSdkKeyForm(std::string_view key);
// Exactly 16 characters of [0-9a-f].
bool IsAdUnitIdForm(std::string_view id);
// Exactly 7 characters of [0-9].
bool IsGameIdForm(std::string_view id);

}  // namespace st::platform
