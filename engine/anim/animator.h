#pragma once
// Animator: the animation controller of an object. Its states are declared in data (the
// "states" field); behaviours play a state at once or cross-fade to it, and set parameters.
// Playing a state the controller lacks writes one warning and keeps the current state.
// The renderer poses models from currentState(), normalizedTime() and the fade.
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/list.h"

namespace st {

class Animator : public Component {
    ST_COMPONENT(Animator)
public:
    // Settable from scene data.
    List<std::string> states;        // the declared states; empty accepts any name
    std::string defaultState = "Idle";
    std::string layerName = "Base Layer";
    float speed = 1.0f;
    float stateLength = 1.0f;        // seconds per cycle of a state (normalised time 0..1)

    bool Play(const std::string& state);
    bool CrossFade(const std::string& state, float duration_seconds);
    bool HasState(const std::string& state) const;

    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    bool GetTrigger(const std::string& name) const { return triggers_.count(name) > 0; }

    const std::string& currentState() const { return current_; }
    const std::string& previousState() const { return previous_; }
    float normalizedTime() const { return time_ / (stateLength > 0 ? stateLength : 1.0f); }
    float previousNormalizedTime() const { return previous_time_ / (stateLength > 0 ? stateLength : 1.0f); }
    bool isInTransition() const { return fade_duration_ > 0 && fade_time_ < fade_duration_; }
    float blend() const { return isInTransition() ? fade_time_ / fade_duration_ : 1.0f; }
    // Stable 32-bit hashes of "Layer.State" and of the bare state name.
    std::uint32_t fullPathHash() const;
    std::uint32_t shortNameHash() const;
    static std::uint32_t StringHash(const std::string& s);

    void Advance(float dt);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Accept(const std::string& state, const char* how) const;
    std::string current_;
    std::string previous_;
    float time_ = 0, previous_time_ = 0, fade_time_ = 0, fade_duration_ = 0;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
};

}  // namespace st
