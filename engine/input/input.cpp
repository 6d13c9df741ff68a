/*
 * Turns raw device events into a steady per-frame picture of keys, mouse, touches and named axes.
 * Events are checked against the state the queue will end in, then wait in the queue until
 * BeginFrame applies them and works out the axes; queries read that result until EndFrame clears
 * the edges and motions. Each key, mouse button and finger goes down or up at most once a frame,
 * and further changes stay queued for later frames, so a quick tap is still seen as a press and
 * then a release. Injected events take the same path as any others given to Submit.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace st {
namespace {

// Both parts must pass: one NaN added to a frame's mouse motion, wheel or touch delta would turn
// that whole sum into NaN.
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float MoveTowards(float value, float target, float max_step) {
    if (std::fabs(target - value) <= max_step) return target;
    return value + (target > value ? max_step : -max_step);
}

// Returns false in every case, so a caller can store the reason and leave in one statement;
// `error` may be null.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::string PhaseName(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down: return "down";
        case PointerPhase::Move: return "move";
        case PointerPhase::Up: return "up";
    }
    return "?";
}

// Per-frame bookkeeping of what has already changed while the queue is applied.
struct FrameChanges {
    std::bitset<kKeyCount> changed;
    std::bitset<kKeyCount> key_waits;
    // Covers the whole mouse, not one button: once a press or release is put off, later moves must
    // wait too, or the click would be applied at a position the pointer reached only afterwards.
    bool mouse_waits = false;
    // Fingers that went down or up this frame; plain moves are not noted, so any number of them
    // fit in one frame.
    std::vector<int> fingers_changed;
    std::vector<int> fingers_wait;

    static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

}  // namespace

Input::Input(KeyMap key_map) { SetKeyMap(std::move(key_map)); }

// Axis states are matched to bindings by index, so both lists are replaced together. Smoothed
// values and overrides start afresh, while held keys, touches and queued events carry over.
void Input::SetKeyMap(KeyMap key_map) {
    key_map_ = std::move(key_map);
    axes_.assign(key_map_.axes.size(), AxisState{});
}

// ---- devices and injection ----

bool Input::Submit(const InputEvent& event, std::string* error) {
    if (!Queue(event, error)) return false;
    if (observer_) observer_(event);
    return true;
}

// Checks an event against the state after everything already queued (queued_held_,
// queued_fingers_), not the state the current frame shows, since earlier events may still be
// waiting. A refused event changes nothing.
bool Input::Queue(const InputEvent& event, std::string* error) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        if (std::size_t(key->key) >= kKeyCount) return Fail(error, "unknown key code " + std::to_string(int(key->key)));
        if (IsMouseButton(key->key)) {
            return Fail(error, std::string(KeyName(key->key)) + " is a mouse button; send it as a pointer event");
        }
        // Dropping repeats makes the queued events of a key alternate between down and up, so each
        // one applied is a real change.
        if (queued_held_[std::size_t(key->key)] == key->down) return true;  // a repeat
        queued_held_[std::size_t(key->key)] = key->down;
        queue_.push_back(event);
        return true;
    }
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        if (!Finite(pointer->position) || (pointer->motion && !Finite(*pointer->motion))) {
            return Fail(error, "pointer " + PhaseName(pointer->phase) + " at a position that is not a finite number");
        }
        PointerEvent queued = *pointer;
        // A device that reports no motion of its own gets the distance from the last queued
        // position: from (100, 50) to (110, 45) is (10, -5). The first event has nothing to
        // compare with and counts as no motion.
        if (!queued.motion) {
            queued.motion = queued_mouse_known_ ? pointer->position - queued_mouse_position_ : glm::vec2(0.0f);
        }
        // Only a press or release needs a valid button; a move passes with any number there.
        if (pointer->phase != PointerPhase::Move) {
            const auto button = MouseButtonKey(pointer->button);
            if (!button) return Fail(error, "pointer button " + std::to_string(pointer->button) + " is not 0..4");
            const bool down = pointer->phase == PointerPhase::Down;
            if (queued_held_[std::size_t(*button)] == down) {
                queued.phase = PointerPhase::Move;  // a repeat still moves the pointer
            } else {
                queued_held_[std::size_t(*button)] = down;
            }
        }
        // Comes after the button check, so a refused event does not shift the point the next
        // motion is measured from.
        queued_mouse_position_ = pointer->position;
        queued_mouse_known_ = true;
        queue_.push_back(queued);
        return true;
    }
    if (const auto* touch = std::get_if<TouchEvent>(&event)) {
        if (!Finite(touch->position)) return Fail(error, "touch " + std::to_string(touch->id) + " at a position that is not a finite number");
        const auto it = std::find(queued_fingers_.begin(), queued_fingers_.end(), touch->id);
        const bool is_down = it != queued_fingers_.end();
        // A finger must go down before it can move or lift, and cannot go down twice. The id is
        // freed as soon as the Up is queued, so the same id may be queued down again before any
        // frame has run.
        if (touch->phase == PointerPhase::Down) {
            if (is_down) return Fail(error, "touch " + std::to_string(touch->id) + " is already down");
            queued_fingers_.push_back(touch->id);
        } else {
            if (!is_down) return Fail(error, "touch " + std::to_string(touch->id) + " " + PhaseName(touch->phase) + " without a touch down");
            if (touch->phase == PointerPhase::Up) queued_fingers_.erase(it);
        }
        queue_.push_back(event);
        return true;
    }
    if (const auto* pad = std::get_if<PadAxisEvent>(&event)) {
        if (std::size_t(pad->axis) >= kPadAxisCount) return Fail(error, "unknown controller axis " + std::to_string(int(pad->axis)));
        if (!std::isfinite(pad->value)) return Fail(error, std::string(PadAxisName(pad->axis)) + " value is not a finite number");
        queue_.push_back(PadAxisEvent{pad->axis, std::clamp(pad->value, -1.0f, 1.0f)});
        return true;
    }
    if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
        if (!Finite(wheel->delta)) return Fail(error, "mouse wheel turn that is not a finite number");
        queue_.push_back(event);
        return true;
    }
    const auto& axis = std::get<AxisOverrideEvent>(event);
    // An empty value is valid and means the override is lifted.
    if (!key_map_.Find(axis.axis)) return Fail(error, "unknown axis '" + axis.axis + "'");
    if (axis.value && !std::isfinite(*axis.value)) return Fail(error, "axis '" + axis.axis + "' value is not a finite number");
    queue_.push_back(event);
    return true;
}

bool Input::InjectKey(std::string_view key_name, bool down, std::string* error) {
    const auto key = KeyFromName(key_name);
    if (!key) return Fail(error, "unknown key '" + std::string(key_name) + "'");
    return Submit(KeyEvent{*key, down}, error);
}

bool Input::InjectPointer(PointerPhase phase, glm::vec2 position, int button, std::string* error) {
    return Submit(PointerEvent{phase, position, button, std::nullopt}, error);
}

bool Input::InjectTouch(int id, PointerPhase phase, glm::vec2 position, std::string* error) {
    return Submit(TouchEvent{id, phase, position}, error);
}

bool Input::InjectPadAxis(std::string_view axis_name, float value, std::string* error) {
    const auto axis = PadAxisFromName(axis_name);
    if (!axis) return Fail(error, "unknown controller axis '" + std::string(axis_name) + "' (PadLeftX, PadLeftY, PadRightX, PadRightY)");
    return Submit(PadAxisEvent{*axis, value}, error);
}

bool Input::InjectWheel(glm::vec2 delta, std::string* error) { return Submit(WheelEvent{delta}, error); }

bool Input::SetAxisOverride(std::string_view axis, float value, std::string* error) {
    return Submit(AxisOverrideEvent{std::string(axis), value}, error);
}

bool Input::ClearAxisOverride(std::string_view axis, std::string* error) {
    return Submit(AxisOverrideEvent{std::string(axis), std::nullopt}, error);
}

// ---- frames ----

void Input::BeginFrame(float dt) {
    // A caller that skipped EndFrame gets it here; otherwise the last frame's edges and motions
    // would show again in this one.
    if (in_frame_) EndFrame();
    ApplyQueue();
    // A negative, zero or non-finite step counts as 0: events still apply, but smoothed key axes
    // stand still.
    frame_dt_ = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // Must follow ApplyQueue, because axes are computed from the keys, motion and stick values it
    // has just set.
    UpdateAxes(frame_dt_);
    in_frame_ = true;
}

void Input::EndFrame() {
    went_down_.reset();
    went_up_.reset();
    mouse_motion_ = glm::vec2(0.0f);
    mouse_wheel_ = glm::vec2(0.0f);
    // A lifted finger stays listed as Ended for the frame in which it lifted and is removed here,
    // before its id can begin again. The rest start from Stationary with no delta, and held keys
    // are left alone.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = glm::vec2(0.0f);
    }
    in_frame_ = false;
}

// Applies queued events in order, putting off those that would change the same key, button or
// finger a second time. With down, up, down queued for one key, the first frame sees the press,
// the second the release and the third the new press.
void Input::ApplyQueue() {
    FrameChanges frame;
    std::vector<InputEvent> waiting;
    auto change_key = [&](Key key, bool down) {
        const auto k = std::size_t(key);
        held_[k] = down;
        (down ? went_down_ : went_up_)[k] = true;
        frame.changed[k] = true;
    };
    for (InputEvent& event : queue_) {
        if (auto* key = std::get_if<KeyEvent>(&event)) {
            const auto k = std::size_t(key->key);
            // The key's first change this frame goes through; later ones wait in their original
            // order.
            if (frame.key_waits[k] || frame.changed[k]) {
                frame.key_waits[k] = true;
                waiting.push_back(std::move(event));
                continue;
            }
            change_key(key->key, key->down);
        } else if (auto* pointer = std::get_if<PointerEvent>(&event)) {
            const auto button = MouseButtonKey(pointer->button);
            // Queue turns a repeated press into a Move, so an edge here always flips the button's
            // state.
            const bool edge = pointer->phase != PointerPhase::Move && button;
            // With Down, Up and Move queued, only the Down applies now; the Up and the Move both
            // wait, though keys, touches and the wheel carry on.
            if (frame.mouse_waits || (edge && frame.changed[std::size_t(*button)])) {
                frame.mouse_waits = true;
                waiting.push_back(std::move(event));
                continue;
            }
            mouse_motion_ += pointer->motion.value_or(glm::vec2(0.0f));
            mouse_position_ = pointer->position;
            if (edge) change_key(*button, pointer->phase == PointerPhase::Down);
        } else if (auto* touch = std::get_if<TouchEvent>(&event)) {
            const bool edge = touch->phase != PointerPhase::Move;
            // Fingers wait independently. For Down, Move, Up, the first two apply now and the Up
            // waits; anything later from that finger then waits behind it, while other fingers go
            // on.
            if (FrameChanges::Has(frame.fingers_wait, touch->id) ||
                (edge && FrameChanges::Has(frame.fingers_changed, touch->id))) {
                if (!FrameChanges::Has(frame.fingers_wait, touch->id)) frame.fingers_wait.push_back(touch->id);
                waiting.push_back(std::move(event));
                continue;
            }
            if (touch->phase == PointerPhase::Down) {
                touches_.push_back({touch->id, TouchPhase::Began, touch->position, glm::vec2(0.0f), touch->position});
            } else if (Touch* t = FindTouchMutable(touch->id)) {
                // Several moves in one frame add up: from x = 100 to 110 and then 125 leaves a
                // delta of 25. This runs before the phase is set, so an Up also counts its last
                // stretch of movement.
                t->delta += touch->position - t->position;
                t->position = touch->position;
                if (touch->phase == PointerPhase::Up) {
                    t->phase = TouchPhase::Ended;
                } else if (t->phase != TouchPhase::Began && t->delta != glm::vec2(0.0f)) {
                    t->phase = TouchPhase::Moved;
                }
            }
            if (edge) frame.fingers_changed.push_back(touch->id);
        } else if (auto* pad = std::get_if<PadAxisEvent>(&event)) {
            pad_axes_[std::size_t(pad->axis)] = pad->value;  // the latest reading wins
        } else if (auto* wheel = std::get_if<WheelEvent>(&event)) {
            mouse_wheel_ += wheel->delta;  // turns add up; none waits for a frame
        } else {
            const auto& override_event = std::get<AxisOverrideEvent>(event);
            // No early exit, so every binding that shares the name is overridden. If the key map
            // was replaced after the event was queued and has no such axis, the event has no
            // effect.
            for (std::size_t i = 0; i < key_map_.axes.size(); ++i) {
                if (key_map_.axes[i].name != override_event.axis) continue;
                axes_[i].override_value = override_event.value;
                // UpdateAxes copies an active override anyway; this matters when it is set and
                // cleared within one frame, as the axis then still eases away from that value.
                if (override_event.value) axes_[i].smoothed = *override_event.value;
            }
        }
    }
    // Put-off events become the front of the queue, ahead of whatever is submitted before the next
    // frame.
    queue_ = std::move(waiting);
}

// The first source that applies decides: an override, then the mouse for mouse axes, then keys,
// and the stick only when the keys give 0. Mouse and wheel values are per-frame amounts, so
// neither dt nor smoothing touches them.
void Input::UpdateAxes(float dt) {
    for (std::size_t i = 0; i < key_map_.axes.size(); ++i) {
        const AxisBinding& axis = key_map_.axes[i];
        AxisState& state = axes_[i];
        if (state.override_value) {
            state.raw = state.smoothed = *state.override_value;
            continue;
        }
        if (axis.source == AxisSource::MouseX) {
            state.raw = state.smoothed = mouse_motion_.x * axis.mouse_scale;
            continue;
        }
        if (axis.source == AxisSource::MouseY) {
            // The sign is flipped, so motion towards smaller y gives a positive value.
            state.raw = state.smoothed = -mouse_motion_.y * axis.mouse_scale;
            continue;
        }
        if (axis.source == AxisSource::MouseWheel) {
            state.raw = state.smoothed = mouse_wheel_.y;
            continue;
        }
        const bool positive = std::any_of(axis.positive.begin(), axis.positive.end(), [&](Key k) { return GetKey(k); });
        const bool negative = std::any_of(axis.negative.begin(), axis.negative.end(), [&](Key k) { return GetKey(k); });
        // Opposite keys held together cancel to 0, which also lets the stick take over below.
        state.raw = float(int(positive) - int(negative));
        if (state.raw == 0.0f && axis.pad) {
            // The stick, read as it stands: no smoothing, a dead zone around its rest.
            const float v = pad_axes_[std::size_t(*axis.pad)];
            // Capped below 1 so that the division by 1 - dead cannot be by zero.
            const float dead = std::clamp(axis.pad_dead, 0.0f, 0.99f);
            if (std::fabs(v) > dead) {
                // Rescaled so the value grows from 0 at the edge of the dead zone to 1 at full
                // tilt: with a dead zone of 0.2, a reading of 0.6 gives 0.4 / 0.8 = 0.5. Once the
                // stick is back in its dead zone, smoothed falls from its last value by gravity.
                state.raw = state.smoothed = std::copysign((std::fabs(v) - dead) / (1.0f - dead), v);
                continue;
            }
        }
        if (state.raw != 0.0f) {
            // With snap, a reversal starts from zero: smoothed at 0.8, raw at -1 and a step of 0.3
            // give -0.3, where without snap they give 0.5.
            if (axis.snap && state.smoothed != 0.0f && (state.smoothed > 0.0f) != (state.raw > 0.0f)) state.smoothed = 0.0f;
            state.smoothed = MoveTowards(state.smoothed, state.raw, axis.sensitivity * dt);
        } else {
            state.smoothed = MoveTowards(state.smoothed, 0.0f, axis.gravity * dt);
        }
    }
}

// ---- queries ----

std::optional<Key> Input::KeyOrWarn(std::string_view name) const {
    const auto key = KeyFromName(name);
    if (!key && warned_names_.insert(std::string(name)).second) Log::Warning("input: unknown key '" + std::string(name) + "'");
    return key;
}

bool Input::GetKey(std::string_view name) const {
    const auto key = KeyOrWarn(name);
    return key && GetKey(*key);
}
bool Input::GetKeyDown(std::string_view name) const {
    const auto key = KeyOrWarn(name);
    return key && GetKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view name) const {
    const auto key = KeyOrWarn(name);
    return key && GetKeyUp(*key);
}

bool Input::GetMouseButton(int button) const {
    const auto key = MouseButtonKey(button);
    return key && GetKey(*key);
}
bool Input::GetMouseButtonDown(int button) const {
    const auto key = MouseButtonKey(button);
    return key && GetKeyDown(*key);
}
bool Input::GetMouseButtonUp(int button) const {
    const auto key = MouseButtonKey(button);
    return key && GetKeyUp(*key);
}

// The pointer leads into touches_, so it must not be kept past the next BeginFrame or EndFrame,
// which add and remove entries.
const Touch* Input::FindTouch(int id) const {
    const auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

Touch* Input::FindTouchMutable(int id) { return const_cast<Touch*>(FindTouch(id)); }

// Sets `binding` only when the name is found; callers must test the returned state first. If names
// repeat, the first binding answers.
const Input::AxisState* Input::AxisOrWarn(std::string_view name, const AxisBinding** binding) const {
    for (std::size_t i = 0; i < key_map_.axes.size(); ++i) {
        if (key_map_.axes[i].name == name) {
            *binding = &key_map_.axes[i];
            return &axes_[i];
        }
    }
    // The prefix keeps axis names apart from key names in the shared set, so a warning about one
    // does not silence the other.
    if (warned_names_.insert("axis:" + std::string(name)).second) {
        Log::Warning("input: no axis or button named '" + std::string(name) + "' in the key map");
    }
    return nullptr;
}

float Input::GetAxis(std::string_view name) const {
    const AxisBinding* axis = nullptr;
    const AxisState* state = AxisOrWarn(name, &axis);
    if (!state) return 0.0f;
    // Small values read as 0 on key axes, including those driven by a stick, but an override is
    // returned exactly as set. The stored value is untouched, so smoothing goes on below the
    // threshold.
    if (!state->override_value && axis->source == AxisSource::Keys && std::fabs(state->smoothed) < axis->dead) return 0.0f;
    return state->smoothed;
}

float Input::GetAxisRaw(std::string_view name) const {
    const AxisBinding* axis = nullptr;
    const AxisState* state = AxisOrWarn(name, &axis);
    return state ? state->raw : 0.0f;
}

bool Input::AnyKey(const AxisBinding& axis, const KeySet& set) const {
    const auto in_set = [&](Key k) { return set[std::size_t(k)]; };
    return std::any_of(axis.positive.begin(), axis.positive.end(), in_set) ||
           std::any_of(axis.negative.begin(), axis.negative.end(), in_set);
}

bool Input::HeldBeforeThisFrame(const AxisBinding& axis) const {
    // Each key changes at most once a frame, so its state before the frame is known exactly.
    KeySet before = held_;
    // Undoes this frame's edges: a key just pressed is taken out, a key just released is put back.
    before &= ~went_down_;
    before |= went_up_;
    return AnyKey(axis, before);
}

bool Input::GetButton(std::string_view name) const {
    const AxisBinding* axis = nullptr;
    return AxisOrWarn(name, &axis) && AnyKey(*axis, held_);
}
// Down means the button went from no key held to at least one, counting positive and negative keys
// alike. Pressing a second key while the first is held is no new press, and swapping keys within
// one frame gives neither Down nor Up.
bool Input::GetButtonDown(std::string_view name) const {
    const AxisBinding* axis = nullptr;
    return AxisOrWarn(name, &axis) && AnyKey(*axis, held_) && !HeldBeforeThisFrame(*axis);
}
bool Input::GetButtonUp(std::string_view name) const {
    const AxisBinding* axis = nullptr;
    return AxisOrWarn(name, &axis) && !AnyKey(*axis, held_) && HeldBeforeThisFrame(*axis);
}

}  // namespace st
