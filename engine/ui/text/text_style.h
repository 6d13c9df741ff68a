#pragma once
// How a text is set, and the plain geometry types of measuring and layout. Screen space is
// pixels with the origin at the top left and y pointing down.
#include <cstdint>

namespace st {

enum class TextAlignment : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower: the share of free space
// placed before the text.
float HorizontalAlignFactor(TextAlignment alignment);
float VerticalAlignFactor(TextAlignment alignment);

struct TextStyle {
    float size_px = 16.0f;  // em size in pixels; not finite or <= 0 sets nothing
    bool wrap = false;      // break lines that are wider than the wrap width
    float max_width = 0.0f; // wrap width of MeasureText; <= 0 or not finite: unlimited
    float line_spacing = 1.0f;  // multiplies each line's height; not finite or < 0 counts as 1
    TextAlignment alignment = TextAlignment::UpperLeft;
};

struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
};

struct TextRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace st
