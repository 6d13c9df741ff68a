/*
 * Connects an animator's scene data to its state machine and to the AnimSystem that advances it.
 * Build() turns the fields into one machine description, on Awake or on the first Play or
 * CrossFade if that comes sooner. Switching state follows a fixed order: build, catch up the
 * pending time, change the machine, then tell the system. Readers go through Settled(), and during
 * a fade they report the state fading in. Being enabled or disabled registers the animator with
 * the system or takes it out.
 */
#include "engine/anim/animator.h"

#include <unordered_set>

#include <algorithm>

#include "engine/anim/anim_hash.h"
#include "engine/anim/anim_system.h"
#include "engine/anim/humanoid_pose.h"
#include "engine/anim/pose_clips.h"
#include "engine/anim/quadruped_pose.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"

namespace st {
namespace {

// Humanoid clips are searched first, so a name found in both tables gets the humanoid timing. Null
// means the caller has to supply a length and loop flag itself.
const AnimClipDefaults* KnownClip(std::string_view name) {
    for (auto clips : {HumanoidClipDefaults(), QuadrupedClipDefaults()})
        for (const AnimClipDefaults& c : clips)
            if (c.name == name) return &c;
    return nullptr;
}

}  // namespace

std::uint32_t Animator::StringHash(const std::string& s) { return AnimHash(s); }

// Runs once: built_ is set before the work, so fields changed later do not reach the machine and a
// failed Load is not tried again.
void Animator::Build() {
    if (built_) return;
    built_ = true;
    AnimMachineDesc desc;
    std::unordered_set<std::string> seen;  // a scene may list thousands of states: no scan per state
    auto add = [&](std::string_view name, float length, bool loop) {
        // The first use of a name wins; a repeat is dropped here, so a name listed twice or
        // present in both clip tables gives one state.
        if (!seen.emplace(name).second) return;
        desc.states.push_back({.name = std::string(name), .layer = layerName, .length_seconds = length, .loop = loop});
    };
    if (states.Count() == 0) {
        for (auto clips : {HumanoidClipDefaults(), QuadrupedClipDefaults()})
            for (const AnimClipDefaults& c : clips) add(c.name, c.length_seconds, c.loop);
    } else {
        for (const std::string& name : states) {
            if (name.empty()) continue;
            const AnimClipDefaults* known = KnownClip(name);
            // A known clip ignores stateLength: "Kick" stays 1 second and does not loop. Other
            // names loop, and a stateLength of 0 becomes 0.01 so the length stays positive.
            add(name, known ? known->length_seconds : std::max(0.01f, stateLength), known ? known->loop : true);
        }
    }
    // A default that is not among the declared states is not passed on; the description then keeps
    // its own initial value.
    if (seen.count(defaultState)) desc.default_state = defaultState;
    for (const AnimParamDesc& p : parameters) desc.parameters.push_back(p);
    for (const AnimTransitionDesc& t : transitions) desc.transitions.push_back(t);
    machine_.SetOwnerLabel(gameObject().Path());
    std::string error;
    if (!machine_.Load(desc, &error)) Log::Error(gameObject().Path() + " Animator: " + error);
}

// A far animator advances every few frames: what it played until now goes to the state it was
// in, not to the one it switches to.
void Animator::CatchUp() {
    if (system_) system_->CatchUp(*this);
}

// Reading does not change what an animator shows, so the catch-up is no change of its state.
const AnimStateMachine& Animator::Settled() const {
    // Only a resting animator needs this; a far one is read as of its last advance. The cast is
    // needed because catching up advances the machine.
    if (system_ && system_->IsResting(*this)) system_->CatchUp(const_cast<Animator&>(*this));
    return machine_;
}

bool Animator::Play(const std::string& state) {
    Build();
    CatchUp();
    const bool played = machine_.Play(state);
    if (system_) system_->Changed(*this);
    return played;
}

bool Animator::CrossFade(const std::string& state, float duration) {
    Build();
    CatchUp();
    const bool faded = machine_.CrossFade(state, duration);
    // A fade means time alone no longer moves the machine, so a resting animator goes back to a
    // far list, where its advances can end the fade.
    if (system_) system_->Changed(*this);
    return faded;
}

std::string Animator::currentState() const {
    const AnimStateMachine& m = Settled();
    const AnimStateInfo info = m.IsInTransition() ? m.NextState() : m.CurrentState();
    return std::string(info.name);
}

std::string Animator::previousState() const {
    const AnimStateMachine& m = Settled();
    return m.IsInTransition() ? std::string(m.CurrentState().name) : std::string();
}

float Animator::normalizedTime() const {
    const AnimStateMachine& m = Settled();
    return (m.IsInTransition() ? m.NextState() : m.CurrentState()).normalized_time;
}

std::uint32_t Animator::fullPathHash() const {
    const AnimStateMachine& m = Settled();
    return (m.IsInTransition() ? m.NextState() : m.CurrentState()).full_path_hash;
}

std::uint32_t Animator::shortNameHash() const {
    const AnimStateMachine& m = Settled();
    return (m.IsInTransition() ? m.NextState() : m.CurrentState()).short_name_hash;
}

void Animator::Advance(float dt) {
    // The public field is copied before each update, so a new speed needs no setter call.
    machine_.SetSpeed(speed);
    machine_.Update(dt);
}

void Animator::Awake() { Build(); }

void Animator::OnEnable() {
    if (Engine* e = gameObject().scene().engine()) e->System<AnimSystem>().Register(*this);
}

void Animator::OnDisable() {
    // Unregister first advances the time still pending, so a far animator does not lose it when
    // switched off.
    if (Engine* e = gameObject().scene().engine()) e->System<AnimSystem>().Unregister(*this);
}

constexpr EnumName kAnimRigNames[] = {{0, "Humanoid"}, {1, "Quadruped"}, {2, "None"}};
std::span<const EnumName> StEnumNames(AnimRig) { return kAnimRigNames; }

ST_REGISTER(Animator) {
    c.Field("states", &Animator::states);
    c.Field("defaultState", &Animator::defaultState);
    c.Field("layerName", &Animator::layerName);
    c.Field("speed", &Animator::speed);
    c.Field("stateLength", &Animator::stateLength);
    c.Field("rig", &Animator::rig);
    c.Field("parameters", &Animator::parameters);
    c.Field("transitions", &Animator::transitions);
    c.Op("Play", &Animator::Play);
    c.Op("SetTrigger", &Animator::SetTrigger);
}

}  // namespace st
