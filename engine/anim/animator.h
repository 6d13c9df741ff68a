#pragma once
// Animator: the animation controller of an object. Its states are declared in data (the
// "states" field); behaviours play a state at once or cross-fade to it, and set parameters.
// Playing a state the controller lacks writes one warning and keeps the current state.
// The renderer poses models from currentState(), normalizedTime() and the fade.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/list.h"
#include "engine/anim/anim_desc_codec.h"
#include "engine/anim/anim_state_machine.h"
#include "engine/scene/enum_names.h"

namespace st {

class AnimSystem;

enum class AnimRig : std::int32_t { Humanoid = 0, Quadruped = 1, None = 2 };

std::span<const EnumName> StEnumNames(AnimRig);

class Animator : public Component {
    ST_COMPONENT(Animator)
public:
    // Settable from scene data.
    List<std::string> states;        // the declared states; empty declares every posed state
    std::string defaultState = "Idle";
    std::string layerName = "Base Layer";
    float speed = 1.0f;
    float stateLength = 1.0f;        // seconds per cycle of a declared state without known timing
    AnimRig rig = AnimRig::Humanoid; // which procedural model the renderer poses
    List<AnimParamDesc> parameters;       // declared parameters (anim_desc_codec.h)
    List<AnimTransitionDesc> transitions; // transitions the parameters drive

    bool Play(const std::string& state);
    bool CrossFade(const std::string& state, float duration_seconds);
    bool HasState(const std::string& state) const { return machine_.HasState(state); }

    void SetFloat(const std::string& name, float v) { machine_.SetFloat(name, v); }
    void SetBool(const std::string& name, bool v) { machine_.SetBool(name, v); }
    void SetTrigger(const std::string& name) { machine_.SetTrigger(name); }
    void ResetTrigger(const std::string& name) { machine_.ResetTrigger(name); }
    float GetFloat(const std::string& name) const { return machine_.GetFloat(name); }
    bool GetBool(const std::string& name) const { return machine_.GetBool(name); }
    bool GetTrigger(const std::string& name) const { return machine_.GetTrigger(name); }

    // The state most recently played or faded to, and the one it leaves during a fade.
    std::string currentState() const;
    std::string previousState() const;
    float normalizedTime() const;
    bool isInTransition() const { return Settled().IsInTransition(); }
    float blend() const { return Settled().BlendWeight(); }  // weight of currentState()
    // Stable 32-bit hashes (CRC-32) of "Layer.State" and of the bare state name.
    std::uint32_t fullPathHash() const;
    std::uint32_t shortNameHash() const;
    static std::uint32_t StringHash(const std::string& s);

    AnimPoseInput PoseInput() const { return Settled().PoseInput(); }
    const AnimStateMachine& machine() const { return Settled(); }

    void Advance(float dt);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimSystem;
    void Build();
    void CatchUp();
    // The machine brought up to the last frame first when the system lets it rest (a resting
    // animator is not advanced; its readers see what advancing would have shown).
    const AnimStateMachine& Settled() const;
    AnimStateMachine machine_;
    bool built_ = false;
    // Kept by the AnimSystem it is registered with: which of its lists, where, and the game time
    // of its last advance.
    AnimSystem* system_ = nullptr;
    std::int32_t list_ = -1;
    std::int32_t slot_ = -1;
    double advanced_at_ = 0;
};

}  // namespace st
