#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/anim_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"

namespace st {

std::uint32_t Animator::StringHash(const std::string& s) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::uint32_t Animator::fullPathHash() const { return StringHash(layerName + "." + current_); }
std::uint32_t Animator::shortNameHash() const { return StringHash(current_); }

bool Animator::HasState(const std::string& state) const {
    if (states.Count() == 0) return true;
    return std::find(states.begin(), states.end(), state) != states.end();
}

bool Animator::Accept(const std::string& state, const char* how) const {
    if (HasState(state)) return true;
    Log::Warning(gameObject().Path() + " Animator." + how + ": no state '" + state + "'");
    return false;
}

bool Animator::Play(const std::string& state) {
    if (!Accept(state, "Play")) return false;
    previous_ = current_;
    current_ = state;
    time_ = 0;
    fade_duration_ = 0;
    return true;
}

bool Animator::CrossFade(const std::string& state, float duration) {
    if (!Accept(state, "CrossFade")) return false;
    if (duration <= 0) return Play(state);
    previous_ = current_;
    previous_time_ = time_;
    current_ = state;
    time_ = 0;
    fade_time_ = 0;
    fade_duration_ = duration;
    return true;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Advance(float dt) {
    const float d = dt * speed;
    time_ += d;
    if (fade_duration_ > 0) {
        previous_time_ += d;
        fade_time_ += dt;
        if (fade_time_ >= fade_duration_) fade_duration_ = 0;
    }
}

void Animator::Awake() {
    if (current_.empty() && HasState(defaultState)) current_ = defaultState;
}

void Animator::OnEnable() {
    if (Engine* e = gameObject().scene().engine()) e->System<AnimSystem>().Register(*this);
}

void Animator::OnDisable() {
    if (Engine* e = gameObject().scene().engine()) e->System<AnimSystem>().Unregister(*this);
}

void AnimSystem::Register(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimSystem::Unregister(Animator& a) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &a), animators_.end());
}

void AnimSystem::OnAfterUpdate(float dt) {
    for (Animator* a : animators_) a->Advance(dt);
}

ST_REGISTER(Animator) {
    c.Field("states", &Animator::states);
    c.Field("defaultState", &Animator::defaultState);
    c.Field("layerName", &Animator::layerName);
    c.Field("speed", &Animator::speed);
    c.Field("stateLength", &Animator::stateLength);
    c.Op("Play", &Animator::Play);
    c.Op("SetTrigger", &Animator::SetTrigger);
}

}  // namespace st
