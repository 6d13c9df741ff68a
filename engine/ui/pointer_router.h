#pragma once
// The event system's state machine: turns the frame's mouse and touch state into pointer
// events for the widgets (pointer_handlers.h describes the routing). One track per pointer
// that is down, so several fingers press, drag and release independently.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace st {

class Input;
class UiSystem;
class GameObject;

class PointerRouter {
public:
    explicit PointerRouter(UiSystem& ui) : ui_(ui) {}

    // Mouse (left button) first, then the touches in the order they went down.
    void Process(const Input& input);
    // Drops every track without further events (scene change).
    void Reset() { tracks_.clear(); }
    std::size_t active_pointers() const { return tracks_.size(); }

private:
    struct Track {
        int id = 0;
        bool touch = false;
        Vec2 press_position{0, 0};
        Ref<GameObject> press;  // gets the pointer up
        Ref<GameObject> click;  // the click handler found at the press
        Ref<GameObject> drag;   // the drag handler found at the press
        bool eligible_for_click = true;
        bool dragging = false;
        bool seen = false;      // still present in this frame's input
    };

    Track* Find(int id, bool touch);
    PointerEventData Data(const Track& t, Vec2 position, Vec2 delta) const;
    void Press(int id, bool touch, Vec2 position);
    void Move(Track& t, Vec2 position, Vec2 delta);
    void Release(int id, bool touch, Vec2 position);

    UiSystem& ui_;
    std::vector<Track> tracks_;
};

}  // namespace st
