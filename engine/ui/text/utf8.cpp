/*
 * Converts between UTF-8 and code points without reading past the end of the text. DecodeAt
 * classifies the lead byte, then checks and folds in each continuation byte; Decode repeats it
 * over a whole string. Append goes the other way and picks the byte count from the size of the
 * value.
 */
#include "engine/ui/text/utf8.h"

#include <cstdint>

namespace st::utf8 {
namespace {

bool InRange(std::uint8_t b, std::uint8_t lo, std::uint8_t hi) { return b >= lo && b <= hi; }

// The allowed range of the second byte depends on the lead byte; it is what rules out
// overlong forms, surrogates and values above U+10FFFF.
struct LeadInfo {
    int length = 0;  // 0: not a lead byte
    std::uint8_t second_lo = 0x80;
    std::uint8_t second_hi = 0xBF;
    char32_t bits = 0;
};

LeadInfo ClassifyLead(std::uint8_t b) {
    if (b <= 0x7F) return {1, 0, 0, b};
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (InRange(b, 0xC2, 0xDF)) return {2, 0x80, 0xBF, char32_t(b & 0x1F)};
    if (b == 0xE0) return {3, 0xA0, 0xBF, char32_t(b & 0x0F)};
    // Has to be tested before the E1..EF range, which contains ED; the upper limit of 9F keeps out
    // the surrogates D800..DFFF.
    if (b == 0xED) return {3, 0x80, 0x9F, char32_t(b & 0x0F)};
    if (InRange(b, 0xE1, 0xEF)) return {3, 0x80, 0xBF, char32_t(b & 0x0F)};
    if (b == 0xF0) return {4, 0x90, 0xBF, char32_t(b & 0x07)};
    if (b == 0xF4) return {4, 0x80, 0x8F, char32_t(b & 0x07)};
    if (InRange(b, 0xF1, 0xF3)) return {4, 0x80, 0xBF, char32_t(b & 0x07)};
    return {};
}

}  // namespace

char32_t DecodeAt(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) {
        pos = text.size();
        return kReplacementCharacter;
    }
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    const LeadInfo info = ClassifyLead(lead);
    // The lead is consumed before any check, so a bad byte still moves pos and callers' loops end.
    ++pos;
    if (info.length == 0) return kReplacementCharacter;
    char32_t cp = info.bits;
    for (int i = 1; i < info.length; ++i) {
        if (pos >= text.size()) return kReplacementCharacter;
        const auto b = static_cast<std::uint8_t>(text[pos]);
        const std::uint8_t lo = i == 1 ? info.second_lo : std::uint8_t{0x80};
        const std::uint8_t hi = i == 1 ? info.second_hi : std::uint8_t{0xBF};
        if (!InRange(b, lo, hi)) return kReplacementCharacter;  // b starts the next sequence
        // Each continuation byte adds six bits. For E3 81 82, the lead gives 3, then 3 << 6 | 1 is
        // 0xC1, and 0xC1 << 6 | 2 is U+3042.
        cp = (cp << 6) | char32_t(b & 0x3F);
        ++pos;
    }
    return cp;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound and the string
    // does not grow again.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(DecodeAt(text, pos));
    return out;
}

void Append(std::string& out, char32_t cp) {
    // Must come first, as the branches below would encode surrogates and oversized values as
    // malformed bytes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: the top bits 3 go into the lead and the low six, 0x29, into the
        // second byte.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace st::utf8
