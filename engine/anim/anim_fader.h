#pragma once
// The playback core shared by the state machine and the clip player: the state that plays,
// and during a cross-fade the state fading in with its blend weight.
//
// Cross-fade rules (the same for both players):
//  - to a state other than the two involved: the fade starts from whichever of the two weighs
//    more at that moment, and the new state starts at normalised time 0;
//  - to the state that is already fading in: ignored, so a call every frame lets the fade finish;
//  - during a fade, to the state that is fading out: the fade reverses from where it is (no pop);
//  - to the playing state when no fade runs: SameState::Restart fades from the running instance
//    to a fresh one at time 0; SameState::Keep leaves it playing untouched.
#include <span>

namespace st {

struct AnimTiming {
    float length_seconds = 1.0f;  // > 0
    bool loop = true;
    float speed = 1.0f;
};

struct AnimPlayhead {
    int index = -1;            // into the owner's timing list; -1 when nothing plays
    double normalized = 0.0;  // completed loops + fraction; grows past 1 for non-looping states
};

// Phase in [0, 1] that a pose is sampled at: wrapped for loops, clamped otherwise.
float AnimPosePhase(double normalized, bool loop);

class AnimFader {
public:
    enum class SameState { Restart, Keep };

    void Reset();
    void Play(int index, double normalized);
    void CrossFade(int index, float duration_seconds, SameState same);
    // Moves both playheads by dt seconds at their state's speed and the fade by dt.
    void Advance(float dt, std::span<const AnimTiming> timings);

    const AnimPlayhead& Current() const { return current_; }
    const AnimPlayhead& Next() const { return next_; }
    bool Fading() const { return next_.index >= 0; }
    // Weight of the state fading in; 1 when no fade runs (the playing state has it all).
    float Blend() const { return Fading() ? blend_ : 1.0f; }

private:
    static void Move(AnimPlayhead& head, float dt, std::span<const AnimTiming> timings);

    AnimPlayhead current_;
    AnimPlayhead next_;
    float blend_ = 0.0f;
    float duration_ = 0.0f;
};

}  // namespace st
