#pragma once
// Pointer events of the UI and the interfaces that receive them. A behaviour (or engine
// component) on a UI object implements the interfaces it wants next to its base class:
//
//   class CameraArea : public Behaviour, public PointerDownHandler, public DragHandler { ... };
//
// Routing. A pointer press goes to the topmost active raycast target under it (see
// UiSystem); each kind of event then goes to the nearest object from that target up through
// its parents that has an active, enabled component implementing the event's interface.
// Down, up and click go to the pressed object's handlers; drag begin, drag and drag end to
// the drag handler found at the press. A drag begins once the pointer has moved
// UiSystem::drag_threshold() pixels from where it was pressed (at the first movement for
// handlers whose UsesDragThreshold() is false); when the drag handler is another object than
// the press handler, the press handler then gets its pointer up and no click. A click is a
// release over the same click handler that was pressed, without such a hand-over.
// Every call is guarded like any other entry point: a fault ends that one call.
#include "engine/core/math.h"

namespace st {

class GameObject;

struct PointerEventData {
    int pointerId = 0;       // the mouse is 0; a touch is its finger id
    bool isTouch = false;    // tells a finger 0 from the mouse
    int button = 0;          // mouse button (always 0: the UI answers to the left button)
    Vec2 position{0, 0};     // screen pixels, origin top left, y down
    Vec2 delta{0, 0};        // movement since the previous event of this pointer, pixels
    Vec2 pressPosition{0, 0};
    bool dragging = false;
    // The topmost raycast target under the pointer now, and the object that took the press.
    // Valid during the call only.
    GameObject* hit = nullptr;
    GameObject* pressed = nullptr;

    bool SamePointer(const PointerEventData& other) const {
        return pointerId == other.pointerId && isTouch == other.isTouch;
    }
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;

protected:
    virtual ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;

protected:
    virtual ~PointerUpHandler() = default;
};

class PointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;

protected:
    virtual ~PointerClickHandler() = default;
};

class DragHandler {
public:
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData&) {}
    // False: the drag begins at the first movement (sticks and sliders follow at once).
    virtual bool UsesDragThreshold() const { return true; }

protected:
    virtual ~DragHandler() = default;
};

}  // namespace st
