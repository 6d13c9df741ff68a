/*
 * Plays named clips by index: names_, hashes_ and timings_ are parallel, and the playheads in
 * fader_ index into them. Load() checks a whole description before it replaces the three together.
 * Play() and CrossFade() turn a name into an index through Resolve(), then move the fader.
 * Update() advances it by scaled time, and PoseInput() turns its playheads into state hashes and
 * phases for posing.
 */
#include "engine/anim/clip_player.h"

#include <cmath>

#include "engine/anim/anim_hash.h"
#include "engine/anim/anim_text.h"
#include "engine/core/log.h"

namespace st {
namespace {

using anim_text::Cat;
using anim_text::Quote;

}  // namespace

bool ClipPlayer::Load(const ClipPlayerDesc& desc, std::string* error) {
    // Filled on the side and moved into the members only after the last check, so a rejected
    // description leaves the running clips untouched.
    std::vector<std::string> names;
    std::vector<AnimTiming> timings;
    for (std::size_t i = 0; i < desc.clips.size(); ++i) {
        const ClipDesc& c = desc.clips[i];
        std::string problem;
        if (c.name.empty()) problem = "the name is empty";
        else if (!(c.length_seconds > 0.0f) || !std::isfinite(c.length_seconds)) problem = "the length must be a positive number of seconds";
        else if (!std::isfinite(c.speed)) problem = "the speed is not a number";
        // Holds just the clips before this one, so a clip is not compared with itself. This
        // message replaces one set above.
        for (const std::string& other : names) {
            if (other == c.name) problem = "the name is used twice";
        }
        if (!problem.empty()) {
            if (error) *error = Cat({"clip ", std::to_string(i), " ", Quote(c.name), ": ", problem});
            return false;
        }
        names.push_back(c.name);
        timings.push_back({c.length_seconds, c.loop, c.speed});
    }
    // With no default named the first clip is taken; -1 stands for no clip.
    int start = names.empty() ? -1 : 0;
    if (!desc.default_clip.empty()) {
        start = -1;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == desc.default_clip) start = static_cast<int>(i);
        }
        if (start < 0) {
            if (error) *error = Cat({"the default clip ", Quote(desc.default_clip), " is not declared"});
            return false;
        }
    }
    hashes_.clear();
    for (const std::string& name : names) hashes_.push_back(AnimHash(name));
    names_ = std::move(names);
    timings_ = std::move(timings);
    // The old playheads index the replaced vectors, so they are dropped before anything new plays.
    fader_.Reset();
    if (desc.play_automatically) fader_.Play(start, 0.0);
    return true;
}

int ClipPlayer::FindClip(std::string_view clip) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == clip) return static_cast<int>(i);
    }
    return -1;
}

// On failure *index is -1, and the warning names the clip that stays current.
bool ClipPlayer::Resolve(std::string_view clip, std::string_view verb, int* index) const {
    *index = FindClip(clip);
    if (*index >= 0) return true;
    Log::Warning(Cat({"Clip player ", Quote(owner_), ": no clip ", Quote(clip), " to ", verb, "; stays on ",
                      Quote(CurrentClip())}));
    return false;
}

// Say A at time 3.4 is fading into B at 0.2. Play(B) ends the fade with B at 0.2, Play(A) ends it
// with A at 3.4, and Play(C) starts C at 0. With A alone playing, Play(A) changes nothing.
bool ClipPlayer::Play(std::string_view clip) {
    int index = -1;
    if (!Resolve(clip, "play", &index)) return false;
    if (fader_.Current().index == index && !fader_.Fading()) return true;
    if (fader_.Next().index == index) {
        fader_.Play(index, fader_.Next().normalized);  // finish the fade at once, keep its time
        return true;
    }
    fader_.Play(index, fader_.Current().index == index ? fader_.Current().normalized : 0.0);
    return true;
}

bool ClipPlayer::CrossFade(std::string_view clip, float duration_seconds) {
    int index = -1;
    if (!Resolve(clip, "cross-fade to", &index)) return false;
    // Keep is what makes a repeated call harmless here; the state machine uses Restart instead.
    fader_.CrossFade(index, duration_seconds, AnimFader::SameState::Keep);
    return true;
}

void ClipPlayer::Rewind() {
    // During a fade the clip fading in is the one that restarts. With nothing playing there is no
    // index to pass on.
    if (fader_.Current().index >= 0) fader_.Play(fader_.Fading() ? fader_.Next().index : fader_.Current().index, 0.0);
}

void ClipPlayer::Stop() { fader_.Reset(); }

void ClipPlayer::SetSpeed(float speed) { speed_ = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f; }

void ClipPlayer::Update(float dt) {
    // Written as a negated comparison so that a NaN dt is refused too.
    if (!enabled_ || !(dt > 0.0f) || !std::isfinite(dt)) return;
    // The player's speed scales the step itself, so it affects clips and fade alike: dt 0.02 at
    // speed 2 advances by 0.04. Each clip's own speed travels in timings_.
    fader_.Advance(dt * speed_, timings_);
}

// The view points into names_, so it must not be kept across a Load().
std::string_view ClipPlayer::NameOf(const AnimPlayhead& head) const {
    if (head.index < 0 || static_cast<std::size_t>(head.index) >= names_.size()) return {};
    return names_[static_cast<std::size_t>(head.index)];
}

AnimPoseInput ClipPlayer::PoseInput() const {
    const AnimPlayhead& current = fader_.Current();
    if (current.index < 0) return {};
    const auto phase_of = [this](const AnimPlayhead& head) {
        return AnimPosePhase(head.normalized, timings_[static_cast<std::size_t>(head.index)].loop);
    };
    const std::uint32_t current_hash = hashes_[static_cast<std::size_t>(current.index)];
    // Without a fade both sides describe the same clip at full weight; a fade replaces the second
    // side below.
    AnimPoseInput input{current_hash, phase_of(current), current_hash, phase_of(current), 1.0f};
    if (fader_.Fading()) {
        input.to_state = hashes_[static_cast<std::size_t>(fader_.Next().index)];
        input.to_phase = phase_of(fader_.Next());
        input.blend = fader_.Blend();
    }
    return input;
}

}  // namespace st
