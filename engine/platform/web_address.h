#pragma once
// The filter for addresses handed to the platform's browser: absolute http or https addresses
// in plain ASCII (RFC 3986 characters only; anything else must be percent-encoded).
#include <string>
#include <string_view>

namespace st::platform {

inline constexpr std::size_t kMaxWebAddressLength = 2048;

struct WebAddressCheck {
    bool ok = false;
    std::string reason;  // why it was refused; empty when ok
};

WebAddressCheck CheckWebAddress(std::string_view address);

// The address made safe for one log line: bytes outside printable ASCII become \xNN.
std::string EscapeForLog(std::string_view text, std::size_t max_length = 200);
// The same in single quotes.
std::string QuoteForLog(std::string_view text, std::size_t max_length = 200);

}  // namespace st::platform
