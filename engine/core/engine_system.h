#pragma once
// Engine systems (physics, navigation, animation, UI, input, rendering) plug into the frame
// loop through these hooks. Components find their system with Engine::System<T>().
namespace st {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}                    // first in a frame
    virtual void OnFixedStep(float /*dt*/) {}    // after the behaviours' FixedUpdate
    virtual void OnAfterUpdate(float /*dt*/) {}  // after Update, sequences and delayed calls
    virtual void OnLateUpdate() {}               // after the behaviours' LateUpdate
    virtual void OnEndOfFrame() {}               // after destruction and scene switches
    virtual void OnRender() {}                   // last
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneActivated(Scene& /*scene*/) {}
};

}  // namespace st
