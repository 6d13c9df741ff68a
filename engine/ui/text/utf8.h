#pragma once
// Safe UTF-8 decoding. Text comes from scene files, translations and the automation driver,
// so malformed bytes must never cause undefined behaviour or swallow the text that follows.
#include <cstddef>
#include <string>
#include <string_view>

namespace st::utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at `pos` (which must be < text.size()) and moves `pos`
// past it. A malformed sequence yields U+FFFD and consumes its maximal ill-formed subpart
// (the recommended practice of the Unicode standard): each bad byte run becomes one
// replacement, and a valid character after it is never eaten.
char32_t DecodeAt(std::string_view text, std::size_t& pos);

// The whole text as code points, malformed sequences replaced as above.
std::u32string Decode(std::string_view text);

// Appends the UTF-8 form of `cp`; surrogates and values above U+10FFFF become U+FFFD.
void Append(std::string& out, char32_t cp);

}  // namespace st::utf8
