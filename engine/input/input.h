#pragma once
// The input state game code reads each frame: keys, mouse, touches and named axes.
//
// Frame discipline. Device and injected events are queued as they arrive. BeginFrame()
// applies the queue in arrival order and EndFrame() clears what lasts one frame (went down,
// went up, mouse movement, touch movement; ended touches are removed, the others become
// stationary). Each key, mouse button and finger changes state at most once per frame: an
// event that would change it a second time, and every later event of the same key (or of
// the mouse, or of the finger), waits for the following frame, in order. So a key pressed
// and released between two frames reads "went down" (and held) in the first frame and
// "went up" in the next — no press is lost and none is reported twice. Moves never wait
// unless something before them on the same device does.
//
// Axes. A key axis has a raw value (-1, 0 or 1 from its negative and positive keys) and a
// smoothed value that moves toward the raw one at `sensitivity` per second and back to 0 at
// `gravity` per second (snapping to 0 first on reversal), advanced by BeginFrame's time
// step. A mouse axis is the frame's movement times mouse_scale ("Mouse Y" is positive
// upward), raw and smoothed alike. A wheel axis is the frame's wheel turn in notches (y, away
// from the user positive), likewise unsmoothed. An axis override replaces both until cleared; after it
// the smoothed value eases back from the override value.
//
// Touches and the mouse are independent: a finger does not move the mouse pointer.
#include <bitset>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/input/key_map.h"

namespace st {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement this frame
    glm::vec2 start_position{0.0f};
};

class Input {
public:
    explicit Input(KeyMap key_map = DefaultKeyMap());

    // dt: the frame's unscaled duration in seconds, used to smooth axes (not finite or
    // negative counts as 0). Calling BeginFrame twice ends the open frame first.
    void BeginFrame(float dt);
    void EndFrame();

    // Devices and injection. An event that cannot apply is refused with a message: a
    // non-finite position, a button outside 0..4, a mouse button sent as a key, a finger
    // that goes down twice or moves/ups without being down, an unknown axis, a non-finite
    // axis value. Repeats (a key down while already down) are accepted and change nothing.
    bool Submit(const InputEvent& event, std::string* error = nullptr);
    // Sees every event Submit accepted, as it was given (recordings of a run); empty to stop.
    using Observer = std::function<void(const InputEvent&)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    bool InjectKey(std::string_view key_name, bool down, std::string* error = nullptr);
    bool InjectPointer(PointerPhase phase, glm::vec2 position, int button = 0, std::string* error = nullptr);
    bool InjectTouch(int id, PointerPhase phase, glm::vec2 position, std::string* error = nullptr);
    // A controller stick axis ("PadLeftX", ...); values outside -1..1 are clamped.
    bool InjectPadAxis(std::string_view axis_name, float value, std::string* error = nullptr);
    // The mouse wheel by `delta` notches; a non-finite delta is refused.
    bool InjectWheel(glm::vec2 delta, std::string* error = nullptr);
    bool SetAxisOverride(std::string_view axis, float value, std::string* error = nullptr);
    bool ClearAxisOverride(std::string_view axis, std::string* error = nullptr);

    // Keys, mouse buttons included. Unknown names read false and log one warning per name.
    bool GetKey(Key key) const { return held_[std::size_t(key)]; }
    bool GetKeyDown(Key key) const { return went_down_[std::size_t(key)]; }
    bool GetKeyUp(Key key) const { return went_up_[std::size_t(key)]; }
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    float pad_axis(PadAxis axis) const { return pad_axes_[std::size_t(axis) % kPadAxisCount]; }
    float frame_dt() const { return frame_dt_; }  // the open frame's time step, seconds

    glm::vec2 mouse_position() const { return mouse_position_; }
    glm::vec2 mouse_motion() const { return mouse_motion_; }  // this frame, pixels, y down
    glm::vec2 mouse_wheel() const { return mouse_wheel_; }    // this frame, notches (see WheelEvent)

    std::span<const Touch> touches() const { return touches_; }  // in the order fingers went down
    const Touch* FindTouch(int id) const;

    // Named axes and buttons of the key map. Unknown names read 0 / false and log one
    // warning per name. A button is held while any key bound to the name is held; it goes
    // down when the first of them goes down and up when the last is released.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    const KeyMap& key_map() const { return key_map_; }
    void SetKeyMap(KeyMap key_map);  // axis values and overrides restart from 0

private:
    struct AxisState {
        float raw = 0.0f;
        float smoothed = 0.0f;
        std::optional<float> override_value;
    };
    using KeySet = std::bitset<kKeyCount>;

    bool Queue(const InputEvent& event, std::string* error);
    void ApplyQueue();
    void UpdateAxes(float dt);
    std::optional<Key> KeyOrWarn(std::string_view name) const;
    const AxisState* AxisOrWarn(std::string_view name, const AxisBinding** binding) const;
    bool AnyKey(const AxisBinding& axis, const KeySet& set) const;
    bool HeldBeforeThisFrame(const AxisBinding& axis) const;
    Touch* FindTouchMutable(int id);

    KeyMap key_map_;
    std::vector<AxisState> axes_;  // parallel to key_map_.axes

    KeySet held_, went_down_, went_up_;
    glm::vec2 mouse_position_{0.0f};
    glm::vec2 mouse_motion_{0.0f};
    glm::vec2 mouse_wheel_{0.0f};
    std::vector<Touch> touches_;
    float pad_axes_[kPadAxisCount] = {0, 0, 0, 0};
    float frame_dt_ = 0.0f;
    bool in_frame_ = false;

    // Events not yet applied, and the state they will lead to (for validating new ones).
    std::vector<InputEvent> queue_;
    Observer observer_;
    KeySet queued_held_;
    glm::vec2 queued_mouse_position_{0.0f};
    bool queued_mouse_known_ = false;
    std::vector<int> queued_fingers_;

    mutable std::set<std::string, std::less<>> warned_names_;
};

}  // namespace st
