#pragma once
// Character classes for line breaking: Latin text breaks after spaces, Japanese and Chinese
// text between any two characters, except where Japanese typesetting (kinsoku) forbids it.
namespace st::break_rules {

// Spaces where a line may break; they hang past the wrap width and are not drawn at a break.
bool IsBreakingSpace(char32_t cp);
// Ideographs, kana, CJK punctuation and full-width forms: a line may break before or after them.
bool IsCjk(char32_t cp);
// Closing brackets and punctuation, small kana, the prolonged sound mark: never begin a line.
bool IsNoBreakBefore(char32_t cp);
// Opening brackets and quotes: never end a line.
bool IsNoBreakAfter(char32_t cp);
// Characters that occupy no space and have no glyph (controls, zero-width formatting marks).
bool IsInvisible(char32_t cp);

// Whether a line may break between `before` and `after` (both non-newline characters).
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace st::break_rules
