#pragma once
// StateMotion: moves its object by the keyed transform track of the state its Animator plays
// (transform_track.h). The Animator is `animator`, or when unset the one on this object or
// the nearest above it, so a TV's screen or a tap's water (a child) follows the player of its
// prop. The rest pose is the object's local transform when it first becomes active; a state
// without a track shows the rest pose. Runs in the late step, after the animators advanced.
#include "engine/anim/animator.h"
#include "engine/anim/transform_track.h"
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace st {

class StateMotion : public Behaviour {
    ST_COMPONENT(StateMotion)
public:
    Ref<Animator> animator;
    List<TransformTrack> tracks;

    void Awake() override;
    void LateUpdate() override;

    // Puts the object where the track of `state` is `seconds` after the state started.
    void Pose(const std::string& state, float seconds);
    const TransformTrack* TrackOf(const std::string& state) const;

private:
    Vec3 rest_position_{0.0f};
    Quat rest_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 rest_scale_{1.0f};
};

}  // namespace st
