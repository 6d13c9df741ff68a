/*
 * Checks UTF-8 decoding and encoding, above all how many replacement characters ill-formed input
 * yields. A table of byte strings runs through one parameterised test, with each entry's name
 * ending the test's name. A second test encodes with Append and reads back with Decode, so it
 * relies on the decoder that the table checks.
 */
#include "engine/ui/text/utf8.h"

#include <gtest/gtest.h>

namespace st {
namespace {

constexpr char32_t R = utf8::kReplacementCharacter;

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
    // GoogleTest would otherwise print the parameter as raw bytes.
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, YieldsExpectedCodePoints) {
    EXPECT_EQ(utf8::Decode(GetParam().bytes), GetParam().expected);
}

// Bytes that start a valid sequence collapse into one replacement, and other bad bytes get one
// each. E3 81 gives one, but ED A0 80 gives three, because A0 cannot follow ED.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(
        DecodeCase{"ascii", "Hi!", U"Hi!"},
        DecodeCase{"japanese", "\xE6\x97\xA5\xE6\x9C\xAC", U"日本"},
        DecodeCase{"four_bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        DecodeCase{"lone_continuation", "a\x80" "b", {U'a', R, U'b'}},
        DecodeCase{"invalid_lead_bytes", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
        DecodeCase{"overlong_slash", "\xC0\xAF", {R, R}},
        DecodeCase{"overlong_three_bytes", "\xE0\x80\xAF", {R, R, R}},
        DecodeCase{"surrogate", "\xED\xA0\x80", {R, R, R}},
        DecodeCase{"above_10ffff", "\xF4\x90\x80\x80", {R, R, R, R}},
        // A truncated sequence is one replacement and does not eat the character after it.
        DecodeCase{"truncated_before_ascii", "\xE3\x81" "A", {R, U'A'}},
        DecodeCase{"truncated_before_lead", "\xE3\x81\xE3\x81\x82", {R, U'あ'}},
        DecodeCase{"truncated_at_end", "ok\xF0\x9F\x98", {U'o', U'k', R}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Utf8, AppendRoundTripsAndReplacesInvalidValues) {
    std::string out;
    for (char32_t cp : {char32_t(U'A'), char32_t(0x00E9), char32_t(0x3042), char32_t(0x1F600)}) utf8::Append(out, cp);
    EXPECT_EQ(utf8::Decode(out), (std::u32string{U'A', 0x00E9, 0x3042, 0x1F600}));
    std::string bad;
    utf8::Append(bad, 0xD800);
    utf8::Append(bad, 0x110000);
    // Raw surrogate bytes would decode to three replacements, so two in all shows that Append
    // substituted each value.
    EXPECT_EQ(utf8::Decode(bad), (std::u32string{R, R}));
}

}  // namespace
}  // namespace st
