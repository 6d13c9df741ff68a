#pragma once
// A deterministic engine (0.1 s frames) holding a scene loaded from text, with the pointer's
// ray looking straight down at x = pointer_x (no pointer while unset), and the primary button
// pressed in one frame and released in the next.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene_file.h"

namespace st::game::test {

class PropScene : public ::testing::Test {
protected:
    explicit PropScene(float frame_seconds = 0.1f) : engine(Config(frame_seconds)) {}
    static EngineConfig Config(float frame_seconds) {
        EngineConfig c;
        c.deterministic = true;
        c.fixed_frame_dt = frame_seconds;
        return c;
    }

    // objects: the JSON array of the scene's objects.
    void Load(const std::string& objects) {
        SceneLoadResult r = SceneLoader("").LoadText(R"({"format": 1, "objects": )" + objects + "}", "props.json");
        ASSERT_TRUE(r.ok()) << r.ErrorText();
        engine.SetScene(std::move(r.scene));
        engine.RunPendingStarts();
        engine.System<PhysicsSystem>().SetPointerRaySource([this]() -> std::optional<PointerRay> {
            if (!pointer_x) return std::nullopt;
            return PointerRay{{*pointer_x, 10, 0}, {0, -1, 0}, 100};
        });
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
    // Primary button down (read in the next frame), up in the frame after.
    void Click() {
        Input& input = engine.System<InputSystem>().input();
        ASSERT_TRUE(input.InjectPointer(PointerPhase::Down, {10, 10}, 0));
        Ticks(1);
        ASSERT_TRUE(input.InjectPointer(PointerPhase::Up, {10, 10}, 0));
        Ticks(1);
    }
    GameObject& Object(const std::string& path) {
        GameObject* o = engine.scene().FindPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    std::string State(const std::string& path) { return Object(path).GetComponent<Animator>()->currentState(); }

    Engine engine;
    std::optional<float> pointer_x;
};

// A prop at the origin under the pointer (a unit box collider and an Animator with `states`,
// the first playing at start) carrying `type` with `fields`; the object "Player" at (player_x, 0, 0).
inline std::string PropObjects(const std::string& type, const std::string& fields, const std::string& states,
                               float player_x) {
    return R"([{"name": "Player", "position": [)" + std::to_string(player_x) + R"(, 0, 0]},
      {"name": "Prop", "components": [{"type": "BoxCollider", "fields": {"isStatic": true}},
        {"type": "Animator", "fields": {"states": )" + states + R"(, "rig": "None"}},
        {"type": ")" + type + R"(", "fields": )" + fields + "}]}]";
}

}  // namespace st::game::test
