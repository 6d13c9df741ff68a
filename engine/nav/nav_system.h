#pragma once
// The navigation system: steps every enabled NavAgent after the per-frame steps.
#include <vector>

#include "engine/core/engine.h"

namespace st {

class NavAgent;

class NavSystem : public EngineSystem {
public:
    explicit NavSystem(Engine& engine) : engine_(engine) {}
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void OnAfterUpdate(float dt) override;
    void OnSceneUnloading(Scene&) override { agents_.clear(); }
    std::size_t AgentCount() const { return agents_.size(); }

private:
    Engine& engine_;
    std::vector<NavAgent*> agents_;
};

}  // namespace st
