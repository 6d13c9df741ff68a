#pragma once
// Window events -> input events. The mouse is pointer 0 (its buttons 0 left, 1 right, 2 middle,
// 3, 4); each touch finger becomes a touch with a small id of its own, from 1 up, held from its
// down to its up; keys go by name. Key repeats are dropped (a held key is already held). When
// the window loses focus every held key and mouse button is released, so nothing stays stuck
// down while another program has the keyboard. Game controllers: buttons are the pad keys,
// sticks PadAxisEvents (y up), the analog triggers keys past half way; pulling a controller out
// releases its buttons and centres its sticks.
#include <bitset>
#include <cstdint>
#include <string_view>
#include <map>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/render/window_event.h"

namespace st {

// The input key for a window key name (engine/render/key_names.h), or nullopt.
std::optional<Key> KeyFromWindowKeyName(std::string_view window_name);

class WindowInputBridge {
public:
    // Appends the input events that one window event makes (often none).
    void Translate(const render::WindowEvent& event, std::vector<InputEvent>& out);

    std::size_t fingers_down() const { return fingers_.size(); }

private:
    void ReleaseEverything(std::vector<InputEvent>& out);
    void SetKey(Key key, bool down, std::vector<InputEvent>& out);
    void ReleasePad(std::vector<InputEvent>& out);  // a controller was pulled out

    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f};
    };
    std::map<std::int64_t, Finger> fingers_;  // by window finger
    int next_touch_id_ = 1;
    std::bitset<kKeyCount> keys_down_;
    std::bitset<kMouseButtonCount> buttons_down_;
    glm::vec2 mouse_position_{0.0f};
};

}  // namespace st
