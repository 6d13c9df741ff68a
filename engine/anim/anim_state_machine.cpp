/*
 * Checks a machine description, compiles its names to indices and then plays it through an
 * AnimFader. States and timings share one index, which the playheads and transitions also use.
 * Each Update first advances the fader and then, if no fade is running, lets at most one
 * transition fire. Transitions read parameters that the setters change between updates, and firing
 * clears the triggers it used. Play and CrossFade steer the fader directly, without looking at
 * transitions or conditions.
 */
#include "engine/anim/anim_state_machine.h"

#include <unordered_set>

#include <cmath>
#include <string>

#include "engine/anim/anim_hash.h"
#include "engine/anim/anim_text.h"
#include "engine/core/log.h"

namespace st {
namespace {

// The length test must come first: it puts the dot's index in range and stops layer and name from
// overlapping. "Base Layer.Idle" needs 10 + 1 + 4 = 15 characters.
bool IsFullPath(std::string_view text, std::string_view layer, std::string_view name) {
    return text.size() == layer.size() + 1 + name.size() && text.starts_with(layer) &&
           text[layer.size()] == '.' && text.ends_with(name);
}

using anim_text::Cat;
using anim_text::Quote;

bool Fail(std::string* error, std::initializer_list<std::string_view> message) {
    if (error) *error = Cat(message);
    return false;
}

}  // namespace

// Everything is built in a separate machine that replaces this one only after the last check, so a
// failed load leaves the playing state and parameters as they were. States and parameters go in
// before transitions, which look both up.
bool AnimStateMachine::Load(const AnimMachineDesc& desc, std::string* error) {
    AnimStateMachine built(owner_);
    std::unordered_set<std::string> declared;  // layer NUL name; a set keeps big machines linear
    for (std::size_t i = 0; i < desc.states.size(); ++i) {
        const AnimStateDesc& s = desc.states[i];
        const std::string where = Cat({"animation state ", std::to_string(i), " ", Quote(s.name)});
        if (s.name.empty()) return Fail(error, {where, ": the name is empty"});
        if (s.layer.empty()) return Fail(error, {where, ": the layer name is empty"});
        // Playback divides by this length, so zero must not get through; the negated comparison
        // also refuses NaN.
        if (!(s.length_seconds > 0.0f) || !std::isfinite(s.length_seconds)) {
            return Fail(error, {where, ": the clip length must be a positive number of seconds"});
        }
        if (!std::isfinite(s.speed)) return Fail(error, {where, ": the speed is not a number"});
        // A failed insert means this layer and name were seen before. The same name in two layers
        // is allowed.
        if (!declared.insert(s.layer + std::string(1, '\0') + s.name).second) {
            return Fail(error, {where, ": ", Quote(Cat({s.layer, ".", s.name})), " is declared twice"});
        }
        built.states_.push_back(
            {s.name, s.layer, AnimFullPathHash(s.layer, s.name), AnimHash(s.name)});
        // Pushed together with the state, so that one index fits both lists.
        built.timings_.push_back({s.length_seconds, s.loop, s.speed});
    }
    for (const AnimParamDesc& p : desc.parameters) {
        if (!built.params_.Declare(p)) {
            return Fail(error, {"animation parameter ", Quote(p.name),
                                ": the name is empty or taken, or the default is not a number"});
        }
    }
    for (std::size_t i = 0; i < desc.transitions.size(); ++i) {
        const AnimTransitionDesc& t = desc.transitions[i];
        const std::string where = Cat({"animation transition ", std::to_string(i)});
        Transition compiled;
        if (!t.from.empty()) {
            // An empty source skips this lookup and leaves the negative index that stands for any
            // state.
            compiled.from = built.FindState(t.from);
            if (compiled.from < 0) return Fail(error, {where, ": no state ", Quote(t.from)});
        }
        compiled.to = built.FindState(t.to);
        if (compiled.to < 0) return Fail(error, {where, ": no state ", Quote(t.to)});
        if (!std::isfinite(t.duration_seconds) || t.duration_seconds < 0.0f) {
            return Fail(error, {where, ": the duration must be zero or more seconds"});
        }
        if (!std::isfinite(t.exit_time)) return Fail(error, {where, ": the exit time is not a number"});
        // Without a condition or an exit time, a transition would fire as soon as its source state
        // played. An exit time alone is enough only with a named source.
        if (t.conditions.empty() && (t.exit_time < 0.0f || compiled.from < 0)) {
            return Fail(error, {where, ": needs a condition, or a source state and an exit time"});
        }
        compiled.duration = t.duration_seconds;
        compiled.exit_time = t.exit_time;
        for (const AnimConditionDesc& c : t.conditions) {
            const auto param = built.params_.Find(c.parameter);
            if (!param) return Fail(error, {where, ": no parameter ", Quote(c.parameter)});
            const bool numeric = c.mode == AnimConditionMode::Greater || c.mode == AnimConditionMode::Less;
            const AnimParamKind kind = built.params_.KindAt(*param);
            // Greater and Less need a float, IfTrue takes a bool or a trigger, and IfFalse takes
            // only a bool.
            if (numeric != (kind == AnimParamKind::Float) ||
                (c.mode == AnimConditionMode::IfFalse && kind == AnimParamKind::Trigger)) {
                return Fail(error, {where, ": the condition does not suit parameter ", Quote(c.parameter)});
            }
            if (!std::isfinite(c.threshold)) return Fail(error, {where, ": the threshold is not a number"});
            compiled.conditions.push_back({*param, c.mode, c.threshold});
        }
        built.transitions_.push_back(std::move(compiled));
    }
    // With no states the index is -1 and nothing plays; otherwise the first state starts unless a
    // default is named.
    int start = built.states_.empty() ? -1 : 0;
    if (!desc.default_state.empty()) {
        start = built.FindState(desc.default_state);
        if (start < 0) return Fail(error, {"the default animation state ", Quote(desc.default_state), " is not declared"});
    }
    built.fader_.Play(start, 0.0);
    // Speed and the enabled flag belong to the player, not the description, so they carry over;
    // parameter values start again from their defaults.
    built.speed_ = speed_;
    built.enabled_ = enabled_;
    *this = std::move(built);
    return true;
}

// Full paths are tried on all states before short names, so a path match wins wherever it stands.
// A short name used in several layers finds the first one declared.
int AnimStateMachine::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (IsFullPath(state, states_[i].layer, states_[i].name)) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

void AnimStateMachine::Warn(std::string_view what) const {
    Log::Warning(Cat({"Animation controller ", Quote(owner_), ": ", what}));
}

bool AnimStateMachine::Play(std::string_view state, float normalized_time) {
    const int index = FindState(state);
    if (index < 0) {
        Warn(Cat({"no state ", Quote(state), " to play; stays in ", Quote(CurrentStateName())}));
        return false;
    }
    // Cuts straight to the state and drops any running fade; a time that is not finite starts it
    // at 0.
    fader_.Play(index, std::isfinite(normalized_time) ? normalized_time : 0.0);
    return true;
}

bool AnimStateMachine::CrossFade(std::string_view state, float duration_seconds) {
    const int index = FindState(state);
    if (index < 0) {
        Warn(Cat({"no state ", Quote(state), " to cross-fade to; stays in ", Quote(CurrentStateName())}));
        return false;
    }
    fader_.CrossFade(index, duration_seconds, AnimFader::SameState::Restart);
    return true;
}

// Negative, infinite and NaN speeds all become 0, which freezes playback. Only a state's own speed
// can run a clip backwards.
void AnimStateMachine::SetSpeed(float speed) {
    speed_ = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

void AnimStateMachine::Update(float dt) {
    if (!enabled_ || !(dt > 0.0f) || !std::isfinite(dt)) return;
    // The speed scales the fade along with the clips: at speed 2, a fade of 0.5 seconds takes
    // 0.25.
    fader_.Advance(dt * speed_, timings_);
    // Tested after the advance, so a transition can fire in the same update that ends a fade. It
    // also runs at speed 0, where time stands still but parameters may have changed.
    if (!fader_.Fading()) RunTransitions();
}

bool AnimStateMachine::Holds(const Transition& transition) const {
    const int current = fader_.Current().index;
    if (current < 0) return false;
    if (transition.from >= 0 && transition.from != current) return false;
    if (transition.from < 0 && transition.to == current) return false;  // no self-loop from "any"
    // The time counts whole loops, so an exit time of 1.5 on a looping state waits until halfway
    // through its second pass. Once reached, it does not have to be met exactly.
    if (transition.exit_time >= 0.0f && fader_.Current().normalized < transition.exit_time) return false;
    for (const Condition& c : transition.conditions) {
        const float value = params_.ValueAt(c.param);
        switch (c.mode) {
            case AnimConditionMode::Greater: if (!(value > c.threshold)) return false; break;
            case AnimConditionMode::Less: if (!(value < c.threshold)) return false; break;
            // Serves bools and triggers alike, since both are stored as 0 or 1.
            case AnimConditionMode::IfTrue: if (value == 0.0f) return false; break;
            case AnimConditionMode::IfFalse: if (value != 0.0f) return false; break;
        }
    }
    return true;
}

void AnimStateMachine::RunTransitions() {
    // Transitions from any state are looked at first, then those of the current state,
    // each group in declaration order; the first that holds fires.
    for (const bool any_state : {true, false}) {
        for (const Transition& t : transitions_) {
            if ((t.from < 0) != any_state || !Holds(t)) continue;
            // Only the firing transition's own triggers are used up. Others stay set, as does one
            // raised during a fade, until a transition takes it or it is reset.
            for (const Condition& c : t.conditions) {
                if (params_.KindAt(c.param) == AnimParamKind::Trigger) params_.ClearAt(c.param);
            }
            // Restart lets a transition from a state to itself fade into a fresh run of it.
            fader_.CrossFade(t.to, t.duration, AnimFader::SameState::Restart);
            return;
        }
    }
}

// Creating a parameter by setting it is accepted silently, so a misspelt name gives no warning.
void AnimStateMachine::WarnParam(std::string_view name, AnimParamSet result) const {
    switch (result) {
        case AnimParamSet::Ok:
        case AnimParamSet::Created: return;
        case AnimParamSet::WrongKind: Warn(Cat({"parameter ", Quote(name), " is of another kind; left as it was"})); return;
        case AnimParamSet::NotFinite: Warn(Cat({"parameter ", Quote(name), " given a value that is not a number; left as it was"})); return;
        case AnimParamSet::EmptyName: Warn("a parameter without a name cannot be set"); return;
    }
}

void AnimStateMachine::SetFloat(std::string_view name, float value) {
    WarnParam(name, params_.Set(name, AnimParamKind::Float, value));
}
void AnimStateMachine::SetBool(std::string_view name, bool value) {
    WarnParam(name, params_.Set(name, AnimParamKind::Bool, value ? 1.0f : 0.0f));
}
void AnimStateMachine::SetTrigger(std::string_view name) {
    WarnParam(name, params_.Set(name, AnimParamKind::Trigger, 1.0f));
}
// Takes the same path as setting, so an unknown name becomes a new, cleared trigger.
void AnimStateMachine::ResetTrigger(std::string_view name) {
    WarnParam(name, params_.Set(name, AnimParamKind::Trigger, 0.0f));
}
float AnimStateMachine::GetFloat(std::string_view name) const { return params_.Get(name, AnimParamKind::Float); }
bool AnimStateMachine::GetBool(std::string_view name) const { return params_.Get(name, AnimParamKind::Bool) != 0.0f; }
bool AnimStateMachine::GetTrigger(std::string_view name) const { return params_.Get(name, AnimParamKind::Trigger) != 0.0f; }

// An unused playhead has index -1 and gives a default info instead of reading outside the lists.
AnimStateInfo AnimStateMachine::Info(const AnimPlayhead& head) const {
    if (head.index < 0 || static_cast<std::size_t>(head.index) >= states_.size()) return {};
    const auto i = static_cast<std::size_t>(head.index);
    const State& s = states_[i];
    return {s.name, s.layer, s.full_path_hash, s.short_name_hash, static_cast<float>(head.normalized),
            timings_[i].length_seconds, timings_[i].loop};
}

// The two lambdas index without a check: the test above them covers the current head, and Fading
// covers the next one.
AnimPoseInput AnimStateMachine::PoseInput() const {
    const AnimPlayhead& current = fader_.Current();
    if (current.index < 0) return {};
    const auto phase_of = [this](const AnimPlayhead& head) {
        return AnimPosePhase(head.normalized, timings_[static_cast<std::size_t>(head.index)].loop);
    };
    const auto hash_of = [this](const AnimPlayhead& head) {
        return states_[static_cast<std::size_t>(head.index)].short_name_hash;
    };
    // Both sides start as the current state, and only a running fade replaces the second.
    AnimPoseInput input{hash_of(current), phase_of(current), hash_of(current), phase_of(current), 1.0f};
    if (fader_.Fading()) {
        input.to_state = hash_of(fader_.Next());
        input.to_phase = phase_of(fader_.Next());
        input.blend = fader_.Blend();
    }
    return input;
}

}  // namespace st
