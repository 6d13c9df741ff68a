/*
 * Turns anchored UI rectangles into plain x, y, width, height boxes and converts those boxes to
 * drawing spaces. SpecOf copies a UiRect's layout values with non-finite numbers zeroed,
 * LayoutRect places the result inside a parent box, and its output can serve as the parent for the
 * next level down. CanvasScaleFactor gives the scale that UnitsToScreen takes.
 */
#include "engine/ui/rect_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/widgets.h"

namespace st {
namespace {

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
Vec2 Finite(Vec2 v) { return {Finite(v.x), Finite(v.y)}; }

}  // namespace

float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match, CanvasScaleMode mode) {
    const bool usable = std::isfinite(screen.x) && std::isfinite(screen.y) && screen.x > 0 && screen.y > 0 &&
                        std::isfinite(reference.x) && std::isfinite(reference.y) && reference.x > 0 &&
                        reference.y > 0;
    if (!usable) return 1.0f;
    if (mode == CanvasScaleMode::Expand) return std::min(screen.x / reference.x, screen.y / reference.y);
    if (mode == CanvasScaleMode::Shrink) return std::max(screen.x / reference.x, screen.y / reference.y);
    const float t = std::clamp(Finite(match), 0.0f, 1.0f);
    const float log_width = std::log2(screen.x / reference.x);
    const float log_height = std::log2(screen.y / reference.y);
    return std::exp2(log_width + (log_height - log_width) * t);
}

RectSpec SpecOf(const UiRect& rect) {
    return {Finite(rect.anchorMin), Finite(rect.anchorMax), Finite(rect.pivot), Finite(rect.anchoredPosition),
            Finite(rect.sizeDelta)};
}

Vec4 LayoutRect(const Vec4& parent, const RectSpec& spec) {
    Vec4 out;
    // Both axes use the same sums: index axis is the position, axis + 2 the size. With a parent
    // from 0 to 800, anchors 0 and 1, pivot 0.5 and sizeDelta -20, size is 780, pivot_at 400 and
    // the position 10.
    for (int axis = 0; axis < 2; ++axis) {
        const float origin = Finite(parent[axis]);
        const float extent = std::max(0.0f, Finite(parent[axis + 2]));
        const float a0 = origin + spec.anchorMin[axis] * extent;
        const float a1 = origin + spec.anchorMax[axis] * extent;
        // Crossed anchors or a large negative sizeDelta stop at 0, which collapses the box onto
        // pivot_at.
        const float size = std::max(0.0f, (a1 - a0) + spec.sizeDelta[axis]);
        const float pivot_at = a0 + (a1 - a0) * spec.pivot[axis] + spec.anchoredPosition[axis];
        out[axis] = Finite(pivot_at - size * spec.pivot[axis]);
        out[axis + 2] = Finite(size);
    }
    return out;
}

Vec4 WorldCanvasRect(const RectSpec& spec) {
    const float w = std::max(0.0f, spec.sizeDelta.x), h = std::max(0.0f, spec.sizeDelta.y);
    return {-spec.pivot.x * w, -spec.pivot.y * h, w, h};
}

Vec4 UnitsToScreen(const Vec4& units, float scale, float screen_height) {
    // Flipping y needs the top edge, y + height: at scale 2 on a 1080 pixel screen, y 10 and
    // height 30 give 1000.
    return {units.x * scale, screen_height - (units.y + units.w) * scale, units.z * scale, units.w * scale};
}

Vec4 UnitsToYDown(const Vec4& units) { return {units.x, -(units.y + units.w), units.z, units.w}; }

}  // namespace st
