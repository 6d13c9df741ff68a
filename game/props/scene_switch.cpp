/*
 * Lets number keys switch between demonstration scenes. The shared Update walks the table its
 * subclass returns from Keys(), so a switcher differs from the others only in its table, and a new
 * one needs a table, an override and a registration.
 */
#include "game/props/scene_switch.h"

#include <filesystem>

#include "engine/core/app_control.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"

namespace st::game {
namespace {

// The scene texts are used to build the path, so they must match the scenes' names exactly; this
// table writes "Structure 01" where the next writes "Structure_01".
constexpr SceneKey kSceneSwitch[] = {
    {"1", "Structure 01"}, {"2", "Structure 02"}, {"3", "Structure 03"},
    {"4", "Structure 04"}, {"5", "Structure 05"}, {"6", "Props Furniture and Textures Demo"},
};
constexpr SceneKey kWineLiquor[] = {
    {"1", "Structure_01"}, {"2", "Structure_02"}, {"3", "Structure_03"}, {"4", "Structure_04"},
    {"5", "Structure_05"}, {"6", "Structure_06"}, {"7", "Props Furniture Showcase"},
};
constexpr SceneKey kCt[] = {
    {"1", "Demo 1 Structure 1"}, {"2", "Demo 2 Structure 2"}, {"3", "Demo 3 Structure 3"},
    {"4", "Demo 4 Structure 4"}, {"5", "Demo 5 Structure 5"}, {"6", "Props Furniture and Textures Demo"},
};

}  // namespace

void SceneSwitcher::Update() {
    const Input& input = GameInput();
    for (const SceneKey& k : Keys()) {
        if (!input.GetKeyDown(k.key)) continue;
        const std::string scene(k.scene);
        if (!std::filesystem::exists(ScenePath(scene))) {
            Log::Error(std::string(TypeName()) + ": key " + std::string(k.key) + ": scene '" + scene +
                       "' is not there; staying in this scene");
            // The search goes on, so another key pressed in the same frame, or Escape, still
            // counts.
            continue;
        }
        Engine::Current()->System<SceneManager>().LoadScene(scene);
        // Leaving here allows one load per frame at most and skips Escape.
        return;
    }
    if (input.GetKeyDown("Escape")) GameApp().Quit();
}

// The span only points at the table, which stays valid because the array has static lifetime.
std::span<const SceneKey> SceneSwitch::Keys() const { return kSceneSwitch; }
std::span<const SceneKey> SceneSwitchWineLiquor::Keys() const { return kWineLiquor; }
std::span<const SceneKey> SceneSwitch_CT::Keys() const { return kCt; }

ST_REGISTER(SceneSwitch) {}
ST_REGISTER(SceneSwitchWineLiquor) {}
ST_REGISTER(SceneSwitch_CT) {}

}  // namespace st::game
