/*
 * Decides where a line of mixed Latin and CJK text may wrap, using fixed code point ranges and two
 * sorted tables. CanBreakBetween combines the other tests for one pair of neighbouring characters,
 * and the order of its checks sets which rule wins. The functions keep no state, so pairs can be
 * asked about in any order.
 */
#include "engine/ui/text/break_rules.h"

#include <algorithm>
#include <iterator>

namespace st::break_rules {
namespace {

bool In(char32_t cp, char32_t lo, char32_t hi) { return cp >= lo && cp <= hi; }

// Binary search gives wrong answers on an unsorted array, so a new character must go in at its
// code point's place.
template <std::size_t N>
bool Contains(const char32_t (&sorted)[N], char32_t cp) {
    return std::binary_search(std::begin(sorted), std::end(sorted), cp);
}

// Sorted by code point.
constexpr char32_t kNoBreakBefore[] = {
    U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}',
    U'\u2010', U'\u2013', U'\u2019', U'\u201D', U'\u2025', U'\u2026',
    U'\u3001', U'\u3002', U'\u3005', U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015',
    U'\u3017', U'\u3019', U'\u301C', U'\u301F', U'\u303B',
    U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063', U'\u3083', U'\u3085', U'\u3087',
    U'\u308E', U'\u3095', U'\u3096', U'\u309D', U'\u309E', U'\u30A0',
    U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7',
    U'\u30EE', U'\u30F5', U'\u30F6', U'\u30FB', U'\u30FC', U'\u30FD', U'\u30FE',
    U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D',
    U'\uFF5E', U'\uFF61', U'\uFF63', U'\uFF64', U'\uFF65',
};

constexpr char32_t kNoBreakAfter[] = {
    U'(', U'[', U'{', U'\u2018', U'\u201C',
    U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\u3016', U'\u3018', U'\u301D',
    U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFF62',
};

}  // namespace

bool IsBreakingSpace(char32_t cp) { return cp == U' ' || cp == U'\t'; }

bool IsCjk(char32_t cp) {
    return In(cp, 0x2E80, 0x2FDF)      // CJK radicals
           || In(cp, 0x3000, 0x303F)   // CJK symbols and punctuation
           || In(cp, 0x3040, 0x30FF)   // hiragana, katakana
           || In(cp, 0x31F0, 0x31FF)   // katakana phonetic extensions
           || In(cp, 0x3400, 0x4DBF)   // extension A
           || In(cp, 0x4E00, 0x9FFF)   // unified ideographs
           || In(cp, 0xF900, 0xFAFF)   // compatibility ideographs
           || In(cp, 0xFF00, 0xFFEF)   // half-width and full-width forms
           || In(cp, 0x20000, 0x3FFFF);  // supplementary ideographic planes
}

bool IsNoBreakBefore(char32_t cp) { return Contains(kNoBreakBefore, cp); }
bool IsNoBreakAfter(char32_t cp) { return Contains(kNoBreakAfter, cp); }

bool IsInvisible(char32_t cp) {
    // Tab is below 0x20, so it counts as invisible here and as a breaking space above.
    return cp < 0x20 || In(cp, 0x7F, 0x9F) || In(cp, 0x200B, 0x200F) || In(cp, 0x2028, 0x202E) ||
           In(cp, 0x2060, 0x2064) || In(cp, 0xFE00, 0xFE0F) || cp == 0xFEFF;
}

bool CanBreakBetween(char32_t before, char32_t after) {
    // Two ASCII characters skip the table searches: space then b may break, a then b or two spaces
    // may not. A hyphen gives no break either.
    if (before < 0x80 && after < 0x80) return IsBreakingSpace(before) && !IsBreakingSpace(after);  // the common case
    if (IsBreakingSpace(after)) return false;  // break after the run of spaces instead
    // Tested before the tables, so a space allows a break even ahead of a closing bracket.
    if (IsBreakingSpace(before)) return true;
    if (IsNoBreakAfter(before) || IsNoBreakBefore(after)) return false;
    // One CJK side is enough: a Latin letter next to a kanji may break, two accented Latin letters
    // may not.
    return IsCjk(before) || IsCjk(after);
}

}  // namespace st::break_rules
