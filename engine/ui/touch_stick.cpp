/*
 * Computes the stick's value from a held pointer or, once pointer events are done, from two key
 * axes, then places the knob from the result. The keys write value_ only while no pointer holds
 * the stick.
 */
#include "engine/ui/touch_stick.h"

#include <cmath>

#include "engine/input/input.h"

namespace st {
namespace {

Vec2 IntoUnitDisc(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2(0.0f);
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

void TouchStick::SetFromScreen(Vec2 position) {
    const UiRect* r = area();
    const float reach = radius * PixelsPerUnit();
    // Written as a negated test so that a NaN radius also ends here instead of reaching the
    // division below.
    if (!r || !(reach > 0)) {
        value_ = Vec2(0.0f);
        return;
    }
    const Vec2 offset = position - r->ScreenCenter();
    value_ = IntoUnitDisc(Vec2(offset.x, -offset.y) / reach);
}

void TouchStick::OnHoldEnd() { value_ = Vec2(0.0f); }

void TouchStick::AfterPointerEvents(const Input& input) {
    key_pressed_ = false;
    if (!heldByPointer() && keyboard) {
        const Vec2 keys(input.GetAxisRaw(horizontalAxis), input.GetAxisRaw(verticalAxis));
        value_ = IntoUnitDisc(keys);
        key_pressed_ = value_ != Vec2(0.0f);
    }
    if (UiRect* k = knob.Get()) k->anchoredPosition = value_ * (std::isfinite(radius) ? radius : 0.0f);
}

}  // namespace st
