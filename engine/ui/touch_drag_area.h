#pragma once
// The turn drag area: the frame's drag movement of the pointer holding it, in reference
// units (x right, y up; divide by nothing else — it is already per frame). A finger or the
// mouse with its left button dragging on the area moves it; it reads (0, 0) in a frame
// without movement.
#include "engine/ui/touch_control.h"

namespace st {

class TouchDragArea : public TouchControl {
    ST_COMPONENT(TouchDragArea)
public:
    Vec2 value() const { return value_; }
    bool pressed() const { return heldByPointer(); }

    void BeforePointerEvents(const Input&) override { value_ = Vec2(0.0f); }

protected:
    void OnHoldBegin(const PointerEventData&) override {}
    void OnHoldMove(const PointerEventData& data) override;
    void OnHoldEnd() override {}

private:
    Vec2 value_{0, 0};
};

}  // namespace st
