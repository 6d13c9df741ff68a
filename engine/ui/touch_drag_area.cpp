#include "engine/ui/touch_drag_area.h"

#include <cmath>

namespace st {

void TouchDragArea::OnHoldMove(const PointerEventData& data) {
    const Vec2 moved = Vec2(data.delta.x, -data.delta.y) / PixelsPerUnit();
    if (std::isfinite(moved.x) && std::isfinite(moved.y)) value_ += moved;
}

}  // namespace st
