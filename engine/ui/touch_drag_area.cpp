/*
 * Adds up look movement from three sources into value_: the holding pointer, a mouse button held
 * without a hold, and a pair of input axes.
 */
#include "engine/ui/touch_drag_area.h"

#include <cmath>

#include "engine/input/input.h"

namespace st {

void TouchDragArea::OnHoldMove(const PointerEventData& data) {
    if (stillWhilePinched && otherPointersDown() > 0) return;
    // Flips y and converts pixels to reference units: a delta.y of -30 at 2 pixels per unit adds
    // 15.
    const Vec2 moved = Vec2(data.delta.x, -data.delta.y) / PixelsPerUnit();
    // One NaN or infinity would spoil the running sum for good.
    if (std::isfinite(moved.x) && std::isfinite(moved.y)) value_ += moved;
}

void TouchDragArea::AfterPointerEvents(const Input& input) {
    if (!heldByPointer() && mouseButton >= 0 && input.GetMouseButton(mouseButton)) {
        const Vec2 moved = Vec2(input.mouse_motion().x, -input.mouse_motion().y) / PixelsPerUnit();
        if (std::isfinite(moved.x) && std::isfinite(moved.y)) value_ += moved;
    }
    if (heldByPointer() || horizontalAxis.empty() || verticalAxis.empty() || !std::isfinite(axisSpeed)) return;
    if (!input.key_map().Find(horizontalAxis) || !input.key_map().Find(verticalAxis)) return;
    const Vec2 tilt(input.GetAxisRaw(horizontalAxis), input.GetAxisRaw(verticalAxis));
    // An axis gives a rate, not a distance, so it is scaled by the frame time.
    const Vec2 moved = tilt * (axisSpeed * input.frame_dt());
    if (std::isfinite(moved.x) && std::isfinite(moved.y)) value_ += moved;
}

}  // namespace st
