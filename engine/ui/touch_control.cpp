/*
 * Tracks which single pointer holds the area and turns raw pointer events into begin, move and end
 * hooks for the derived widget. Further presses go into others_ until released. Disabling ends a
 * running hold too, so a begun hold gets its end.
 */
#include "engine/ui/touch_control.h"

#include "engine/core/game_object.h"

namespace st {

void TouchControl::OnEnable() {
    if (UiSystem* ui = UiSystem::For(*this)) ui->AddFrameListener(*this);
}

void TouchControl::OnDisable() {
    if (UiSystem* ui = UiSystem::Existing(*this)) ui->RemoveFrameListener(*this);
    others_.clear();
    if (held_) {
        // Cleared before the hook, so heldByPointer() is already false inside OnHoldEnd.
        held_ = false;
        OnHoldEnd();
    }
}

void TouchControl::OnPointerDown(PointerEventData& data) {
    if (held_) {
        if (!Holds(data)) others_.emplace_back(data.pointerId, data.isTouch);
        return;
    }
    others_.clear();  // a fresh hold: pointers whose release was never seen are forgotten
    held_ = true;
    pointer_id_ = data.pointerId;
    pointer_touch_ = data.isTouch;
    OnHoldBegin(data);
}

void TouchControl::OnDrag(PointerEventData& data) {
    if (Holds(data)) OnHoldMove(data);
}

void TouchControl::OnPointerUp(PointerEventData& data) {
    if (!Holds(data)) {
        // Removes every matching entry, so a pointer recorded twice is not left behind.
        std::erase(others_, std::pair(data.pointerId, data.isTouch));
        return;
    }
    held_ = false;
    OnHoldEnd();
}

const UiRect* TouchControl::area() const { return gameObject().GetComponent<UiRect>(); }

float TouchControl::PixelsPerUnit() const {
    const UiRect* r = area();
    return r && r->pixelsPerUnit > 0 ? r->pixelsPerUnit : 1.0f;
}

}  // namespace st
