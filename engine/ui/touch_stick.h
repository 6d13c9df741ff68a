#pragma once
// The movement stick: a 2-D value in the unit disc (x right, y up) and a pressed flag.
// Held by a pointer, the value is the pointer's offset from the centre of the stick's area
// divided by `radius` (reference units), cut to length 1; it returns to (0, 0) on release.
// With `keyboard` on and no pointer holding it, the raw values of two key-map axes drive it
// (by default "Horizontal" and "Vertical": W/A/S/D and the arrow keys), the diagonal cut to
// length 1; it is pressed while either axis is off 0. An optional knob rectangle is moved to
// value × radius from its anchor to show the stick.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/touch_control.h"

namespace st {

class TouchStick : public TouchControl {
    ST_COMPONENT(TouchStick)
public:
    float radius = 60;
    Ref<UiRect> knob;
    bool keyboard = true;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    Vec2 value() const { return value_; }
    bool pressed() const { return heldByPointer() || key_pressed_; }

    void AfterPointerEvents(const Input& input) override;

protected:
    void OnHoldBegin(const PointerEventData& data) override { SetFromScreen(data.position); }
    void OnHoldMove(const PointerEventData& data) override { SetFromScreen(data.position); }
    void OnHoldEnd() override;

private:
    void SetFromScreen(Vec2 position);
    Vec2 value_{0, 0};
    bool key_pressed_ = false;
};

}  // namespace st
