#pragma once
// Keyboard scene switchers of the demonstration scenes: each frame they look at their keys in
// table order, then at Escape. A key counts in the frame in which it goes down and loads its
// scene at once (a plain load); Escape quits the program. A scene that is not there writes one
// error line naming it and the switcher's key, and the current scene stays.
#include <span>
#include <string_view>

#include "engine/core/behaviour.h"

namespace st::game {

struct SceneKey {
    std::string_view key;
    std::string_view scene;
};

class SceneSwitcher : public Behaviour {
public:
    void Update() override;
    virtual std::span<const SceneKey> Keys() const = 0;
};

class SceneSwitch : public SceneSwitcher {
    ST_COMPONENT(SceneSwitch)
public:
    std::span<const SceneKey> Keys() const override;
};

class SceneSwitchWineLiquor : public SceneSwitcher {
    ST_COMPONENT(SceneSwitchWineLiquor)
public:
    std::span<const SceneKey> Keys() const override;
};

class SceneSwitch_CT : public SceneSwitcher {
    ST_COMPONENT(SceneSwitch_CT)
public:
    std::span<const SceneKey> Keys() const override;
};

}  // namespace st::game
