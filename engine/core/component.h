#pragma once
// Components sit on game objects. Behaviour is the component with the full set of entry points
// that game code overrides; engine components (colliders, agents, renderers) derive from
// Component and use only the lifecycle hooks they need.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/anchor.h"

namespace st {

class GameObject;
class Transform;
class Collider;
class Engine;
struct PointerEventData;

// Declares the class name used by the registry, logs and references.
#define ST_COMPONENT(Type)                                                     \
public:                                                                        \
    static constexpr const char* StaticTypeName() { return #Type; }            \
    const char* TypeName() const override { return #Type; }                    \
                                                                               \
private:

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static constexpr const char* StaticTypeName() { return "Component"; }
    virtual const char* TypeName() const { return "Component"; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Enabled flag of this component; a component runs only when enabled and its object is
    // active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    // Lower runs earlier, for start-ups and each per-frame step.
    virtual int ExecutionOrder() const { return 0; }
    // Position of creation, the tie-break after execution order (scene order).
    std::uint64_t SceneOrder() const { return sequence_; }

    const AnchorPtr& GetAnchor() const { return anchor_; }

    // Lifecycle hooks. Awake once when the object is first active, OnEnable/OnDisable on every
    // change of "active and enabled", OnDestroy once when destroyed (if it was awoken).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Which per-frame lists the component joins once started.
    virtual bool WantsFrameSteps() const { return false; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    AnchorPtr anchor_;
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;       // OnEnable delivered and not yet OnDisable
    bool start_pending_ = false;
    std::int32_t update_slot_ = -1;
};

}  // namespace st
