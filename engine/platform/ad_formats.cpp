/*
 * Checks identifiers by length and character set alone; whether the service knows the identifier
 * is not tested.
 */
#include "engine/platform/ad_formats.h"

#include <algorithm>

namespace st::platform {
namespace {

bool IsKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}
bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length is compared first, so a string of the wrong size, empty included, fails before a
// character is read.
template <typename Pred>
bool AllOf(std::string_view s, std::size_t length, Pred pred) {
    return s.size() == length && std::all_of(s.begin(), s.end(), pred);
}

}  // namespace

bool IsSdkKeyForm(std::string_view key) { return AllOf(key, kSdkKeyLength, IsKeyChar); }
bool IsAdUnitIdForm(std::string_view id) { return AllOf(id, kAdUnitIdLength, IsLowerHex); }
bool IsGameIdForm(std::string_view id) { return AllOf(id, kGameIdLength, IsDigit); }

}  // namespace st::platform
