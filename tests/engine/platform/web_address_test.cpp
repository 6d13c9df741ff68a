// Which addresses may be handed to the browser.
#include <gtest/gtest.h>

#include "engine/platform/web_address.h"

namespace st::platform {
namespace {

struct AddressCase {
    // A std::string and not a C string, because one row carries a NUL inside the address.
    std::string address;
    const char* refusal;  // nullptr when the address passes; else a fragment of the reason
};

// Rows hold line breaks, control bytes and non-ASCII text, so they are escaped before they reach
// the test report.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << EscapeForLog(c.address); }

class PlatformWebAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PlatformWebAddress, IsFiltered) {
    const AddressCase& c = GetParam();
    const WebAddressCheck check = CheckWebAddress(c.address);
    if (!c.refusal) {
        EXPECT_TRUE(check.ok) << check.reason;
        EXPECT_TRUE(check.reason.empty());
    } else {
        EXPECT_FALSE(check.ok);
        // Checking the reason as well as the refusal makes sure that the intended rule fired: an
        // address turned down for some other fault fails its row.
        EXPECT_NE(check.reason.find(c.refusal), std::string::npos) << check.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlatformWebAddress,
    ::testing::Values(
        AddressCase{"https://example.com/apps/town-cafe", nullptr},
        AddressCase{"http://example.com", nullptr}, AddressCase{"HTTPS://Example.COM/", nullptr},
        AddressCase{"https://play.example.com/store/apps/details?id=com.example.app&hl=ja",
                    nullptr},
        AddressCase{"https://example.com:8443/a%20b#top", nullptr},
        AddressCase{"https://[2001:db8::1]/x", nullptr},
        AddressCase{"https://example.com/a?b=1&c=$(id);x", nullptr},  // harmless without a shell
        AddressCase{"", "empty"},
        AddressCase{"https://example.com/" + std::string(2100, 'a'), "longer than"},
        AddressCase{"javascript:alert(1)", "scheme 'javascript'"},
        AddressCase{"file:///etc/passwd", "scheme 'file'"},
        AddressCase{"market://details?id=com.example", "scheme 'market'"},
        AddressCase{"ftp://example.com/", "scheme 'ftp'"},
        AddressCase{"example.com/page", "no scheme"},
        AddressCase{"//example.com/page", "no scheme"}, AddressCase{"https:example.com", "no '//'"},
        AddressCase{"https://", "no host"}, AddressCase{"https:///path", "no host"},
        AddressCase{"https://example.com/a b", "space"},
        AddressCase{" https://example.com", "space"},
        AddressCase{"https://example.com/\n--help", "control character"},
        AddressCase{"https://example.com/\x7f", "control character"},
        AddressCase{std::string("https://example.com/\0x", 21), "control character"},
        AddressCase{"https://example.com/\xe3\x81\x82", "non-ASCII"},
        AddressCase{"https://user:pw@example.com/", "user information"},
        AddressCase{"https://example.com@evil.test/", "user information"},
        AddressCase{"https://exa_mple.com/", "host holds"},
        AddressCase{"https://example.com:0/", "port"},
        AddressCase{"https://example.com:99999/", "port"},
        AddressCase{"https://example.com:80a/", "port"}, AddressCase{"https://[zz::1]/", "IPv6"},
        AddressCase{"https://example.com/<script>", "character '<'"},
        AddressCase{"https://example.com/a\"b", "character '\"'"},
        AddressCase{"https://example.com/a`b", "character '`'"},
        AddressCase{"https://example.com/a|b", "character '|'"},
        AddressCase{"https://example.com/a\\b", "character '\\'"},
        AddressCase{"https://example.com/%zz", "percent escape"},
        AddressCase{"https://example.com/%4", "percent escape"},
        AddressCase{"https://example.com/#a#b", "second '#'"}));

TEST(PlatformEscapeForLog, KeepsALogLineOnOneLine) {
    // The input literal is split because 'c' is a hex digit and "\x1bc" would be read as one
    // escape. The backslash is escaped too, as \x5c, so a literal "\x0a" in the input cannot pass
    // for an escaped line break.
    EXPECT_EQ(EscapeForLog("a\nb\x1b" "c\\"), "a\\x0ab\\x1bc\\x5c");
    // The limit counts kept characters, and the dots come on top: limit 10 gives 13 characters.
    EXPECT_EQ(EscapeForLog(std::string(300, 'x'), 10), std::string(10, 'x') + "...");
}

}  // namespace
}  // namespace st::platform
