#pragma once
// The common part of the on-screen touch widgets (movement stick, turn drag area, touch
// pads): an area — the object's UiRect — that one pointer at a time holds, from its press on
// the area to its release (wherever that happens). A finger and the mouse work alike; other
// pointers pressing the area meanwhile do not take it over (they are only counted until their
// release), so two fingers can hold two widgets at once. Each widget is a raycast target
// itself (no Image needed).
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_system.h"

namespace st {

class TouchControl : public Behaviour,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public DragHandler,
                     public UiFrameListener {
public:
    bool raycastTarget = true;

    bool heldByPointer() const { return held_; }
    int holdingPointerId() const { return held_ ? pointer_id_ : -1; }
    // Pointers pressed on the area while another held it, and not yet released.
    int otherPointersDown() const { return int(others_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }

protected:
    virtual void OnHoldBegin(const PointerEventData& data) = 0;
    virtual void OnHoldMove(const PointerEventData& data) = 0;
    virtual void OnHoldEnd() = 0;

    const UiRect* area() const;
    // Pixels per reference unit of the area's canvas (1 when it is not laid out on screen).
    float PixelsPerUnit() const;

private:
    bool Holds(const PointerEventData& data) const {
        return held_ && data.pointerId == pointer_id_ && data.isTouch == pointer_touch_;
    }
    bool held_ = false;
    std::vector<std::pair<int, bool>> others_;  // pointer id, is a touch
    int pointer_id_ = 0;
    bool pointer_touch_ = false;
};

}  // namespace st
