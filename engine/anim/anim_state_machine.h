#pragma once
// An animation controller: states declared in data, played at once or cross-faded, float /
// bool / trigger parameters driving declared transitions, a playback speed and an enabled flag.
//
// During a cross-fade the current state is still the one fading out; NextState() is the one
// fading in, and it becomes current when the blend reaches 1. Play() always starts the state at
// normalised time 0 (or the time given), also when it is the current one, and ends any fade.
// CrossFade() follows the rules of AnimFader with SameState::Restart: fading to the current
// state when no fade runs restarts it smoothly, blending from the running instance into a new
// one at time 0; repeating a cross-fade to the state already fading in changes nothing.
// Playing or fading to a state the machine lacks writes one warning line naming the state and
// the owner label and leaves the playback as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/anim_desc.h"
#include "engine/anim/anim_fader.h"
#include "engine/anim/anim_parameters.h"
#include "engine/anim/anim_pose_input.h"

namespace st {

struct AnimStateInfo {
    std::string_view name;   // empty when there is no such state (nothing plays, or no fade)
    std::string_view layer;
    std::uint32_t full_path_hash = 0;   // AnimFullPathHash(layer, name)
    std::uint32_t short_name_hash = 0;  // AnimHash(name)
    float normalized_time = 0.0f;       // completed loops + fraction; past 1 for a finished one-shot
    float length_seconds = 0.0f;
    bool loop = false;
    bool Valid() const { return !name.empty(); }
};

class AnimStateMachine {
public:
    AnimStateMachine() = default;
    explicit AnimStateMachine(std::string owner_label) : owner_(std::move(owner_label)) {}

    // Replaces the states, parameters and transitions and plays the default state. On a bad
    // description returns false with the reason in *error and keeps everything as it was.
    bool Load(const AnimMachineDesc& desc, std::string* error = nullptr);

    // Used in warnings, e.g. the path of the object that owns the controller.
    void SetOwnerLabel(std::string label) { owner_ = std::move(label); }
    const std::string& OwnerLabel() const { return owner_; }

    // `state` is a state name or its "<layer>.<name>" path. False (and one warning) when unknown.
    bool Play(std::string_view state, float normalized_time = 0.0f);
    bool CrossFade(std::string_view state, float duration_seconds);
    bool HasState(std::string_view state) const { return FindState(state) >= 0; }

    // Advances time by dt seconds (times the playback speed); then runs declared transitions.
    // Nothing moves while disabled or for a dt that is not a positive number.
    void Update(float dt);

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    // Multiplies every state's speed and the fades; negative or non-finite values count as 0.
    void SetSpeed(float speed);
    float Speed() const { return speed_; }

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Missing parameters (or ones of another kind) read as 0 / false.
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;

    AnimStateInfo CurrentState() const { return Info(fader_.Current()); }
    AnimStateInfo NextState() const { return Info(fader_.Next()); }
    std::string_view CurrentStateName() const { return CurrentState().name; }
    bool IsInTransition() const { return fader_.Fading(); }
    // Weight of the state fading in, 0 to 1 over the fade; 1 when no fade runs.
    float BlendWeight() const { return fader_.Blend(); }
    AnimPoseInput PoseInput() const;

    std::size_t StateCount() const { return states_.size(); }
    // True when nothing but the passing time changes the playback: no fade runs and no
    // transition is declared. Advancing such a machine by a + b equals advancing it by a, then b.
    bool MovesWithTimeAlone() const { return transitions_.empty() && !fader_.Fading(); }

private:
    struct State {
        std::string name;
        std::string layer;
        std::uint32_t full_path_hash = 0;
        std::uint32_t short_name_hash = 0;
    };
    struct Condition {
        std::size_t param = 0;
        AnimConditionMode mode = AnimConditionMode::IfTrue;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        float duration = 0.0f;
        float exit_time = -1.0f;
        std::vector<Condition> conditions;
    };

    int FindState(std::string_view state) const;
    AnimStateInfo Info(const AnimPlayhead& head) const;
    void Warn(std::string_view what) const;
    void WarnParam(std::string_view name, AnimParamSet result) const;
    void RunTransitions();
    bool Holds(const Transition& transition) const;

    std::string owner_;
    std::vector<State> states_;
    std::vector<AnimTiming> timings_;  // parallel to states_
    std::vector<Transition> transitions_;
    AnimParameters params_;
    AnimFader fader_;
    float speed_ = 1.0f;
    bool enabled_ = true;
};

}  // namespace st
