#pragma once
// A touch pad: a 2-D value — the holding pointer's offset from the centre of the pad's area,
// per half of the area's width and height (x right, y up), each cut to [-1, 1] — and an event
// carrying it. The event is raised when a pointer presses the pad, on every movement of that
// pointer, and once with (0, 0) when it is released.
//
// Listeners are C++ callbacks tied to a component: a callback runs only while its owner lives,
// guarded like the owner's own entry points (a fault ends that call). Subscribe in Awake or
// Start, unsubscribe in OnDestroy:
//   id_ = pad->AddListener(*this, [this](Vec2 v) { RightController_TouchEvent(v); });
#include <functional>
#include <vector>

#include "engine/core/anchor.h"
#include "engine/ui/touch_control.h"

namespace st {

class TouchPad : public TouchControl {
    ST_COMPONENT(TouchPad)
public:
    using Listener = std::function<void(Vec2 value)>;

    Vec2 value() const { return value_; }
    bool pressed() const { return heldByPointer(); }

    // Returns an id (> 0) for RemoveListener.
    int AddListener(Component& owner, Listener listener);
    void RemoveListener(int id);
    std::size_t listener_count() const { return listeners_.size(); }

protected:
    void OnHoldBegin(const PointerEventData& data) override { SetFromScreen(data.position); }
    void OnHoldMove(const PointerEventData& data) override { SetFromScreen(data.position); }
    void OnHoldEnd() override;

private:
    struct Entry {
        int id = 0;
        Component* owner = nullptr;
        AnchorPtr anchor;
        Listener listener;
    };
    void SetFromScreen(Vec2 position);
    void Raise();

    Vec2 value_{0, 0};
    std::vector<Entry> listeners_;
    int next_id_ = 1;
};

}  // namespace st
