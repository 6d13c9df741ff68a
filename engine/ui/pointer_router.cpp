#include "engine/ui/pointer_router.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace st {
namespace {

template <class H>
bool HasHandler(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const auto& c : o.components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object from `from` up through its parents that handles H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls `fn` on every active, enabled H of the object, each call guarded.
template <class H, class F>
void Execute(Engine& engine, GameObject* target, const char* entry, F&& fn) {
    if (!target || !target->activeInHierarchy()) return;
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        H* h = dynamic_cast<H*>(c);
        if (!h || !c->IsActiveAndEnabled()) continue;
        engine.Guard(*c, entry, [&] { fn(*h); });
    }
}

bool UsesThreshold(const GameObject& o) {
    for (const auto& c : o.components()) {
        const auto* h = dynamic_cast<const DragHandler*>(c.get());
        if (h && c->IsActiveAndEnabled() && !h->UsesDragThreshold()) return false;
    }
    return true;
}

}  // namespace

PointerRouter::Track* PointerRouter::Find(int id, bool touch) {
    for (Track& t : tracks_)
        if (t.id == id && t.touch == touch) return &t;
    return nullptr;
}

PointerEventData PointerRouter::Data(const Track& t, Vec2 position, Vec2 delta) const {
    PointerEventData d;
    d.pointerId = t.id;
    d.isTouch = t.touch;
    d.position = position;
    d.delta = delta;
    d.pressPosition = t.press_position;
    d.dragging = t.dragging;
    d.hit = ui_.HitTestLaidOut(position);
    d.pressed = t.press.Get();
    return d;
}

void PointerRouter::Process(const Input& input) {
    for (Track& t : tracks_) t.seen = false;

    // The mouse. Input changes a button at most once a frame, so down and up never meet.
    const Vec2 mouse = input.mouse_position();
    if (input.GetMouseButtonDown(0)) {
        if (Find(0, false)) Release(0, false, mouse);  // an up that never came
        Press(0, false, mouse);
    } else if (Track* t = Find(0, false)) {
        if (input.mouse_motion() != Vec2(0.0f)) Move(*t, mouse, input.mouse_motion());
        if (input.GetMouseButtonUp(0) || !input.GetMouseButton(0)) Release(0, false, mouse);
    }
    if (Track* t = Find(0, false)) t->seen = true;

    // Touches: a copy, since handlers run in between (the input does not change meanwhile,
    // but the span is the input's own storage).
    const std::vector<Touch> touches(input.touches().begin(), input.touches().end());
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            if (Find(touch.id, true)) Release(touch.id, true, touch.position - touch.delta);
            // Pressed where the finger went down; movement within the same frame follows.
            Press(touch.id, true, touch.start_position);
        }
        Track* t = Find(touch.id, true);
        if (!t) continue;
        if (touch.delta != Vec2(0.0f)) {
            Move(*t, touch.position, touch.delta);
            t = Find(touch.id, true);
        }
        if (t) t->seen = true;
        if (t && touch.phase == TouchPhase::Ended) Release(touch.id, true, touch.position);
    }

    // Pointers gone without an up (a new key map, a lost device): dropped quietly.
    std::erase_if(tracks_, [](const Track& t) { return !t.seen; });
}

void PointerRouter::Press(int id, bool touch, Vec2 position) {
    Track t;
    t.id = id;
    t.touch = touch;
    t.press_position = position;
    GameObject* hit = ui_.HitTestLaidOut(position);
    GameObject* down = FindHandler<PointerDownHandler>(hit);
    GameObject* click = FindHandler<PointerClickHandler>(hit);
    t.press.Reset(down ? down : click);
    t.click.Reset(click);
    t.drag.Reset(FindHandler<DragHandler>(hit));
    tracks_.push_back(t);

    PointerEventData data = Data(t, position, Vec2(0.0f));
    Execute<PointerDownHandler>(ui_.engine(), down, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void PointerRouter::Move(Track& track, Vec2 position, Vec2 delta) {
    GameObject* drag = track.drag.Get();
    if (!drag) return;
    const int id = track.id;
    const bool touch = track.touch;
    if (!track.dragging) {
        const bool start = !UsesThreshold(*drag) || glm::length(position - track.press_position) >= ui_.drag_threshold();
        if (!start) return;
        track.dragging = true;
        GameObject* press = track.press.Get();
        PointerEventData data = Data(track, position, delta);
        Execute<DragHandler>(ui_.engine(), drag, "OnBeginDrag", [&](DragHandler& h) { h.OnBeginDrag(data); });
        if (press && press != drag) {
            // The drag takes the pointer over: the pressed object is released, without a click.
            Track* t = Find(id, touch);
            if (t) {
                t->press.Reset();
                t->eligible_for_click = false;
            }
            PointerEventData up = data;
            up.pressed = press;
            Execute<PointerUpHandler>(ui_.engine(), press, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(up); });
        }
    }
    Track* t = Find(id, touch);  // handlers may have pressed other pointers meanwhile
    if (!t) return;
    PointerEventData data = Data(*t, position, delta);
    Execute<DragHandler>(ui_.engine(), t->drag.Get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(data); });
}

void PointerRouter::Release(int id, bool touch, Vec2 position) {
    Track* found = Find(id, touch);
    if (!found) return;
    const Track t = *found;
    tracks_.erase(tracks_.begin() + (found - tracks_.data()));

    PointerEventData data = Data(t, position, Vec2(0.0f));
    Execute<PointerUpHandler>(ui_.engine(), t.press.Get(), "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* click = t.click.Get();
    if (t.eligible_for_click && click && FindHandler<PointerClickHandler>(data.hit) == click) {
        Execute<PointerClickHandler>(ui_.engine(), click, "OnPointerClick", [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (t.dragging) {
        Execute<DragHandler>(ui_.engine(), t.drag.Get(), "OnEndDrag", [&](DragHandler& h) { h.OnEndDrag(data); });
    }
}

}  // namespace st
