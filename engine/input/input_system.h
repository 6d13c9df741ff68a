#pragma once
// InputSystem: the engine's owner of the input state game code reads.
//
// Frame discipline. OnInput (first in every frame) opens the input frame with the frame's
// unscaled duration: queued device and injected events apply there. The frame stays open
// through every entry point of the frame — start-ups, fixed steps, Update, sequences, late
// steps, end of frame and every system's render hook — and is closed by the next frame's
// OnInput just before it opens the new one. So "went down this frame" reads the same in all
// of them, whatever the order in which systems were created. Events that arrive meanwhile
// (the window, the automation driver) wait in the queue for the next frame.
//
// A system that reads input in its own OnInput obtains the InputSystem in its constructor,
// so that the InputSystem is created (and called) before it.
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/key_map.h"
#include "engine/platform/input_map.h"

namespace st {

class InputSystem : public EngineSystem {
public:
    // Starts with the key map of the program's current settings (platform::CurrentSettings,
    // merged over the default map, see input_settings.h); when those do not fit, one error
    // line and the default map.
    explicit InputSystem(Engine& engine);

    // The InputSystem of `engine` (created when absent) with the key map of a settings table.
    // A table that does not parse writes one error line naming the row and leaves the
    // default map in use.
    static InputSystem& Install(Engine& engine, const KeyMapTable& table);

    // Replaces the key map from a table of rows; false with `error` (and one error line)
    // when the table does not parse, and the default map is used instead.
    bool LoadKeyMap(const KeyMapTable& table, std::string* error = nullptr);
    // The same from the settings' input section.
    bool LoadKeyMap(const platform::InputMap& settings, std::string* error = nullptr);

    Input& input() { return input_; }
    const Input& input() const { return input_; }

    void OnInput() override;

private:
    Engine& engine_;
    Input input_;
};

// The current engine's input, for game code (created on first use). Throws std::logic_error
// when no engine is running, which the caller's guarded entry point reports.
Input& GameInput();

}  // namespace st
