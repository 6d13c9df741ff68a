#pragma once
// The turn drag area: how far the pointer holding it moved this frame, in reference units
// (x right, y up). A finger or the mouse (left button) pressed on the area holds it until
// released, wherever it goes; the value is (0, 0) in a frame without movement. While no
// pointer holds it, the two named axes (a controller's stick) drag it at axisSpeed reference
// units per second at full tilt; empty names turn that off. With mouseButton set, the mouse
// moving while that button is held drags it too, wherever the pointer is (the right button
// turns a view without hiding any widget under it). With stillWhilePinched, a second pointer
// pressing the area while one holds it (two fingers: a pinch, which a camera zooms by) stops
// the drag until that pointer is released.
#include <string>

#include "engine/ui/touch_control.h"

namespace st {

class TouchDragArea : public TouchControl {
    ST_COMPONENT(TouchDragArea)
public:
    Vec2 value() const { return value_; }
    bool pressed() const { return heldByPointer(); }

    std::string horizontalAxis = "Turn X";
    std::string verticalAxis = "Turn Y";
    float axisSpeed = 600;
    int mouseButton = -1;  // 0 left, 1 right, 2 middle; -1 none
    bool stillWhilePinched = false;

    void BeforePointerEvents(const Input&) override { value_ = Vec2(0.0f); }
    void AfterPointerEvents(const Input& input) override;

protected:
    void OnHoldBegin(const PointerEventData&) override {}
    void OnHoldMove(const PointerEventData& data) override;
    void OnHoldEnd() override {}

private:
    Vec2 value_{0, 0};
};

}  // namespace st
