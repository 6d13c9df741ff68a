/*
 * Moves one playhead, or two during a fade, and settles what a new fade does to a running one. A
 * negative next_ index means no fade, so blend_ and duration_ matter only while next_ is set.
 * CrossFade sets up the pair; Advance carries it on until next_ replaces current_.
 */
#include "engine/anim/anim_fader.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace st {

float AnimPosePhase(double normalized, bool loop) {
    if (!std::isfinite(normalized)) return 0.0f;
    if (!loop) return static_cast<float>(std::clamp(normalized, 0.0, 1.0));
    // Floor wraps backward play too: -0.25 gives 0.75.
    const double phase = normalized - std::floor(normalized);
    return static_cast<float>(std::clamp(phase, 0.0, 1.0));
}

void AnimFader::Reset() { *this = AnimFader{}; }

void AnimFader::Play(int index, double normalized) {
    current_ = {index, normalized};
    next_ = {};
    blend_ = 0.0f;
}

void AnimFader::CrossFade(int index, float duration_seconds, SameState same) {
    if (index < 0) return;
    // The negated comparison also catches NaN. Instant changes never reach duration_, so Advance
    // does not divide by zero.
    const bool instant = !(duration_seconds > 0.0f) || !std::isfinite(duration_seconds);
    if (!Fading()) {
        if (index == current_.index && same == SameState::Keep) return;
        if (instant || current_.index < 0) {
            Play(index, 0.0);
            return;
        }
        next_ = {index, 0.0};
        blend_ = 0.0f;
        duration_ = duration_seconds;
        return;
    }
    if (index == next_.index) return;
    if (instant) {
        Play(index, index == current_.index ? current_.normalized : 0.0);
        return;
    }
    // Swapping the heads and mirroring the weight keeps the pose: 0.25 towards B becomes 0.75
    // towards A.
    if (index == current_.index) {
        std::swap(current_, next_);
        blend_ = 1.0f - blend_;
    } else {
        if (blend_ >= 0.5f) current_ = next_;
        next_ = {index, 0.0};
        blend_ = 0.0f;
    }
    duration_ = duration_seconds;
}

void AnimFader::Move(AnimPlayhead& head, float dt, std::span<const AnimTiming> timings) {
    if (head.index < 0 || static_cast<std::size_t>(head.index) >= timings.size()) return;
    const AnimTiming& timing = timings[static_cast<std::size_t>(head.index)];
    // At speed 2, a 4-second clip gains 0.25 in half a second.
    head.normalized += static_cast<double>(dt) * timing.speed / timing.length_seconds;
    // Loops keep only a bounded loop count so the fraction stays precise in long sessions.
    if (timing.loop && head.normalized > 1.0e6) head.normalized -= std::floor(head.normalized);
}

void AnimFader::Advance(float dt, std::span<const AnimTiming> timings) {
    Move(current_, dt, timings);
    if (!Fading()) return;
    Move(next_, dt, timings);
    blend_ += dt / duration_;
    if (blend_ >= 1.0f - 1e-6f) {  // a fade of n equal steps ends on the n-th despite rounding
        // The new state keeps the time it reached while fading in.
        current_ = next_;
        next_ = {};
        blend_ = 0.0f;
    }
}

}  // namespace st
