#pragma once
// The arithmetic of rectangle layout, free of scene objects. Canvas space is reference units
// with the origin at the bottom left and y up; rectangles are Vec4(x, y, width, height) of the
// bottom-left corner. Values that are not finite numbers count as 0; sizes are never negative.
#include <cstdint>

#include "engine/core/math.h"

namespace st {

class UiRect;

enum class CanvasScaleMode : std::int32_t {
    MatchWidthOrHeight = 0,  // blend the width and height ratios by `match`
    Expand = 1,              // the smaller ratio: the whole reference size is always on screen
    Shrink = 2,              // the larger ratio: the screen is always inside the reference size
};

// The canvas scaler: pixels per reference unit for a screen of `screen` pixels. Matching, the
// width ratio and the height ratio are blended in log space by `match` (0 width, 1 height), so
// a screen twice as wide and the same height scales by sqrt(2) at 0.5. A screen or reference
// size that is not positive gives 1.
float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match,
                        CanvasScaleMode mode = CanvasScaleMode::MatchWidthOrHeight);

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};
RectSpec SpecOf(const UiRect& rect);

// The child's rectangle inside its parent's: the anchors span a part of the parent; the size
// is that span plus sizeDelta; the pivot sits at anchoredPosition from the anchor point
// (the anchors' span interpolated by the pivot).
Vec4 LayoutRect(const Vec4& parent, const RectSpec& spec);

// The root rectangle of a world-space canvas: its size is sizeDelta (the anchors have no
// parent to span), its pivot at the canvas object's origin.
Vec4 WorldCanvasRect(const RectSpec& spec);

// Canvas units (y up) to screen pixels (top-left origin, y down).
Vec4 UnitsToScreen(const Vec4& units, float scale, float screen_height);
// Canvas units (y up) to the y-down space of a world-space canvas's draw data.
Vec4 UnitsToYDown(const Vec4& units);

}  // namespace st
