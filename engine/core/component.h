#pragma once
// Components sit on game objects. Behaviour is the component with the full set of entry points
// that game code overrides; engine components (colliders, agents, renderers) derive from
// Component and use only the lifecycle hooks they need.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/anchor.h"

namespace st {

class GameObject;
class Transform;
class Collider;
class Engine;
class Behaviour;
struct PointerEventData;

// The per-frame entry points of a behaviour, as bits: the engine calls only those its class
// overrides.
namespace frame_phase {
inline constexpr std::uint8_t kUpdate = 1;
inline constexpr std::uint8_t kLateUpdate = 2;
inline constexpr std::uint8_t kFixedUpdate = 4;
inline constexpr std::uint8_t kAll = kUpdate | kLateUpdate | kFixedUpdate;
}  // namespace frame_phase

namespace detail {
// True unless `&T::Name` is Behaviour's own empty entry point. Named from inside T's class,
// `&T::Update` has type `void (Behaviour::*)()` exactly when neither T nor a base between them
// overrides it. Anything else (an override, an overload set, a hidden or inaccessible name)
// counts as overridden, so a doubtful case is called rather than skipped.
#define ST_DETAIL_OVERRIDES(Name)                                                  \
    template <class T>                                                             \
    constexpr bool Overrides##Name() {                                             \
        if constexpr (requires { &T::Name; })                                      \
            return !std::is_same_v<decltype(&T::Name), void (Behaviour::*)()>;     \
        else                                                                       \
            return true;                                                           \
    }
ST_DETAIL_OVERRIDES(Update)
ST_DETAIL_OVERRIDES(LateUpdate)
ST_DETAIL_OVERRIDES(FixedUpdate)
#undef ST_DETAIL_OVERRIDES

template <class T>
constexpr std::uint8_t DeclaredFramePhases() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        return std::uint8_t((OverridesUpdate<T>() ? frame_phase::kUpdate : 0) |
                            (OverridesLateUpdate<T>() ? frame_phase::kLateUpdate : 0) |
                            (OverridesFixedUpdate<T>() ? frame_phase::kFixedUpdate : 0));
    }
}
}  // namespace detail

// Declares the class name used by the registry, logs and references, and the per-frame entry
// points the class overrides. A subclass that does not declare itself with ST_COMPONENT gets
// every entry point (its own overrides are unknown here).
#define ST_COMPONENT(Type)                                                     \
public:                                                                        \
    static constexpr const char* StaticTypeName() { return #Type; }            \
    const char* TypeName() const override { return #Type; }                    \
    std::uint8_t FramePhases() const override {                                \
        if (typeid(*this) != typeid(Type)) return ::st::frame_phase::kAll;      \
        return ::st::detail::DeclaredFramePhases<Type>();                      \
    }                                                                          \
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
    // Which per-frame entry points it gets (frame_phase bits); see ST_COMPONENT.
    virtual std::uint8_t FramePhases() const { return 0; }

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
