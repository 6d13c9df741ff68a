#pragma once
// Advances every enabled Animator once per frame, after the per-frame steps.
#include <vector>

#include "engine/core/engine.h"

namespace st {

class Animator;

class AnimSystem : public EngineSystem {
public:
    explicit AnimSystem(Engine& engine) : engine_(engine) {}
    void Register(Animator& a);
    void Unregister(Animator& a);
    void OnAfterUpdate(float dt) override;
    void OnSceneUnloading(Scene&) override { animators_.clear(); }
    const std::vector<Animator*>& animators() const { return animators_; }

private:
    Engine& engine_;
    std::vector<Animator*> animators_;
};

}  // namespace st
