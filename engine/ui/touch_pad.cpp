/*
 * Turns the holding pointer's screen position into a value measured from the centre of the pad and
 * passes it to subscribed callbacks. SetFromScreen and OnHoldEnd store value_ before they call
 * Raise, so a callback that reads value() finds the new state.
 */
#include "engine/ui/touch_pad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace st {

int TouchPad::AddListener(Component& owner, Listener listener) {
    const int id = next_id_++;
    listeners_.push_back({id, &owner, owner.GetAnchor(), std::move(listener)});
    return id;
}

void TouchPad::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void TouchPad::SetFromScreen(Vec2 position) {
    const UiRect* r = area();
    Vec2 v(0.0f);
    if (r && r->screenRect.z > 0 && r->screenRect.w > 0) {
        const Vec2 offset = position - r->ScreenCenter();
        // On an area 200 wide and 100 high, a pointer 50 right of and 25 below the centre gives
        // (0.5, -0.5).
        v = Vec2(offset.x / (r->screenRect.z * 0.5f), -offset.y / (r->screenRect.w * 0.5f));
        v = glm::clamp(v, Vec2(-1.0f), Vec2(1.0f));
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = Vec2(0.0f);
    }
    value_ = v;
    Raise();
}

void TouchPad::OnHoldEnd() {
    value_ = Vec2(0.0f);
    Raise();
}

void TouchPad::Raise() {
    Engine* engine = gameObject().scene().engine();
    if (!engine) return;
    const Vec2 v = value_;
    // A copy: listeners may subscribe or unsubscribe from inside the event; one removed
    // meanwhile is not called.
    const std::vector<Entry> listeners = listeners_;
    for (const Entry& e : listeners) {
        const bool present = std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& l) { return l.id == e.id; });
        // The anchor is tested before owner is dereferenced, as the raw pointer may outlive its
        // component.
        if (!present || !e.anchor || !e.anchor->alive || !e.listener) continue;
        engine->Guard(*e.owner, "TouchPad event", [&] { e.listener(v); });
    }
}

}  // namespace st
