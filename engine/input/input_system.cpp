/*
 * Owns the choice of key map and the opening of input frames for an engine. Both loaders build the
 * new map aside and hand input_ either that map or the default one, while OnInput advances the
 * same input_ that GameInput gives to game code.
 */
#include "engine/input/input_system.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/input/input_settings.h"
#include "engine/platform/current_settings.h"

namespace st {

InputSystem::InputSystem(Engine& engine) : engine_(engine) { LoadKeyMap(platform::CurrentSettings().input); }

InputSystem& InputSystem::Install(Engine& engine, const KeyMapTable& table) {
    // Creating the system already loads the map from the settings; the table then replaces it. The
    // result can be ignored because a failure has been logged and the default map set.
    InputSystem& system = engine.System<InputSystem>();
    system.LoadKeyMap(table);
    return system;
}

bool InputSystem::LoadKeyMap(const KeyMapTable& table, std::string* error) {
    std::string why;
    std::optional<KeyMap> parsed = ParseKeyMap(table, &why);
    if (!parsed) {
        Log::Error("input: key map not used, the default map stays: " + why);
        // This also discards a map loaded successfully earlier, and SetKeyMap restarts axis values
        // and overrides.
        input_.SetKeyMap(DefaultKeyMap());
        if (error) *error = why;
        return false;
    }
    input_.SetKeyMap(std::move(*parsed));
    return true;
}

bool InputSystem::LoadKeyMap(const platform::InputMap& settings, std::string* error) {
    std::string why;
    std::optional<KeyMap> map = KeyMapFromSettings(settings, &why);
    if (!map) {
        Log::Error("input: key map from the settings not used, the default map stays: " + why);
        input_.SetKeyMap(DefaultKeyMap());
        if (error) *error = why;
        return false;
    }
    input_.SetKeyMap(std::move(*map));
    return true;
}

void InputSystem::OnInput() {
    // BeginFrame closes the previous frame first (see the header).
    input_.BeginFrame(engine_.time().unscaled_delta_time);
}

Input& GameInput() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("input read with no engine running");
    return engine->System<InputSystem>().input();
}

}  // namespace st
