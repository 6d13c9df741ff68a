/*
 * Checks an address in layers and stops at the first fault, so a refusal carries one reason.
 * CheckWebAddress rules out empty, overlong and non-ASCII input, takes the scheme up to the first
 * ':', then splits what follows "//" into an authority for CheckAuthority and a rest for
 * CheckRest. EscapeForLog and QuoteForLog stand apart from the check: they accept arbitrary bytes
 * and cut long text.
 */
#include "engine/platform/web_address.h"

#include <cctype>
#include <cstdio>

namespace st::platform {
namespace {

WebAddressCheck Refuse(std::string reason) { return {false, std::move(reason)}; }

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Path, query and fragment characters: unreserved, sub-delims, ':', '@', '/', '?', '#', '%'.
bool IsPathChar(char c) {
    constexpr std::string_view kPunctuation = "-._~!$&'()*+,;=:@/?#%";
    return IsAlpha(c) || IsDigit(c) ||
           (c != '\0' && kPunctuation.find(c) != std::string_view::npos);
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The bytes no address may hold at all, checked first so the reason names the real fault.
WebAddressCheck CheckBytes(std::string_view address) {
    for (char ch : address) {
        // Compared as unsigned, since a signed char would put bytes from 0x80 up below 0x20 and
        // report them as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return Refuse("it holds a control character");
        if (c == ' ') return Refuse("it holds a space");
        if (c >= 0x80) return Refuse("it holds a non-ASCII byte (percent-encode it)");
    }
    return {true, {}};
}

WebAddressCheck CheckHost(std::string_view host) {
    if (host.empty()) return Refuse("it has no host");
    if (host.front() == '[') {
        // Three is the least size with something between the brackets, so "[]" is refused.
        if (host.size() < 3 || host.back() != ']') return Refuse("its IPv6 host is malformed");
        for (char c : host.substr(1, host.size() - 2)) {
            if (!IsHex(c) && c != ':' && c != '.') return Refuse("its IPv6 host is malformed");
        }
        return {true, {}};
    }
    for (char c : host) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.') {
            return Refuse(std::string("its host holds the character '") + c + "'");
        }
    }
    return {true, {}};
}

WebAddressCheck CheckPort(std::string_view port) {
    // At most five digits keep value at 99999 or less, so it can't overflow. An empty port, as in
    // "host:", is refused too.
    if (port.empty() || port.size() > 5) return Refuse("its port is malformed");
    unsigned value = 0;
    for (char c : port) {
        if (!IsDigit(c)) return Refuse("its port is malformed");
        value = value * 10 + unsigned(c - '0');
    }
    if (value == 0 || value > 65535) return Refuse("its port is out of range");
    return {true, {}};
}

WebAddressCheck CheckAuthority(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) {
        return Refuse("it carries user information ('@' before the host)");
    }
    std::string_view host = authority;
    std::string_view port;
    const std::size_t bracket = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    // An IPv6 host has colons of its own, so only a colon after the ']' starts a port.
    // "[::1]:8080" has them at 4 and 5 and is split; in "[::1]" the last colon, at 2, lies before
    // the bracket and the whole text is the host.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (WebAddressCheck p = CheckPort(port); !p.ok) return p;
    }
    return CheckHost(host);
}

WebAddressCheck CheckRest(std::string_view rest) {
    bool seen_fragment = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (!IsPathChar(c)) return Refuse(std::string("it holds the character '") + c + "'");
        if (c == '#') {
            if (seen_fragment) return Refuse("it holds a second '#'");
            seen_fragment = true;
        }
        // Both digits must exist before they are read: with "%4" at the end, i + 2 equals the size
        // and the test stops there.
        if (c == '%' && (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2]))) {
            return Refuse("it holds a malformed percent escape");
        }
    }
    return {true, {}};
}

}  // namespace

WebAddressCheck CheckWebAddress(std::string_view address) {
    if (address.empty()) return Refuse("it is empty");
    if (address.size() > kMaxWebAddressLength) return Refuse("it is longer than 2048 characters");
    if (WebAddressCheck bytes = CheckBytes(address); !bytes.ok) return bytes;

    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return Refuse("it has no scheme");
    const std::string scheme = LowerAscii(address.substr(0, colon));
    if (scheme != "http" && scheme != "https") {
        return Refuse("its scheme '" + EscapeForLog(scheme, 20) + "' is not http or https");
    }
    // substr yields what is left when fewer than two characters follow, so "http:" fails here.
    // Past this line colon + 3 is at most the size, so the next substr can't throw.
    if (address.substr(colon + 1, 2) != "//") return Refuse("it has no '//' after the scheme");

    const std::string_view after = address.substr(colon + 3);
    const std::size_t end = after.find_first_of("/?#");
    const std::string_view authority = after.substr(0, end);
    if (WebAddressCheck a = CheckAuthority(authority); !a.ok) return a;
    if (end == std::string_view::npos) return {true, {}};
    return CheckRest(after.substr(end));
}

std::string EscapeForLog(std::string_view text, std::size_t max_length) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Tested before each byte, so the result may pass max_length: with a limit of 20, an
        // escape begun at 19 gives 23 characters, and the dots make 26 if more text follows.
        if (out.size() >= max_length) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so a literal "\x0a" in the text can't be mistaken for an
        // escaped newline byte.
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string QuoteForLog(std::string_view text, std::size_t max_length) {
    std::string out = "'";
    out += EscapeForLog(text, max_length);
    out += '\'';
    return out;
}

}  // namespace st::platform
