/*
 * Moves an object by the track of its animator's current state. Awake stores the local transform
 * as the rest pose, and each late update computes the whole transform afresh from it, so offsets
 * never pile up from frame to frame.
 */
#include "engine/anim/state_motion.h"

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"

namespace st {

void StateMotion::Awake() {
    const Transform& t = gameObject().transform();
    rest_position_ = t.localPosition();
    rest_rotation_ = t.localRotation();
    rest_scale_ = t.localScale();
    if (!animator) animator.Reset(gameObject().GetComponentInParent<Animator>());
}

const TransformTrack* StateMotion::TrackOf(const std::string& state) const {
    for (const TransformTrack& track : tracks)
        if (track.state == state) return &track;
    return nullptr;
}

void StateMotion::Pose(const std::string& state, float seconds) {
    const TransformTrack* track = TrackOf(state);
    // Without a track the default key has zero offsets and a scale of 1, which puts the object
    // back at rest.
    const TransformKey offset = track ? SampleTrack(*track, seconds) : TransformKey{};
    const Vec3 pivot = track ? track->pivot : Vec3(0.0f);
    const Quat rotation = rest_rotation_ * QuatFromEuler(offset.rotation);
    const Vec3 scale = rest_scale_ * offset.scale;
    // The pivot stays where it was at rest: the object turns about it, then moves by the offset.
    const Vec3 pivot_at_rest = rest_position_ + rest_rotation_ * (rest_scale_ * pivot);
    Transform& t = gameObject().transform();
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    // For a unit box resting at the origin with pivot (-0.5, 0, 0), a 90 degree turn about y takes
    // the pivot to (0, 0, 0.5), so the position becomes (-0.5, 0, -0.5) and the hinge edge stays
    // put.
    t.SetLocalPosition(pivot_at_rest - rotation * (scale * pivot) + offset.position);
}

void StateMotion::LateUpdate() {
    Animator* a = animator.Get();
    if (!a) return;
    // During a transition the incoming state drives the object at once; the two tracks aren't
    // blended.
    const AnimStateInfo info = a->isInTransition() ? a->machine().NextState() : a->machine().CurrentState();
    if (!info.Valid()) return;
    Pose(std::string(info.name), info.normalized_time * info.length_seconds);
}

ST_REGISTER(StateMotion) {
    c.Field("animator", &StateMotion::animator);
    c.Field("tracks", &StateMotion::tracks);
}

}  // namespace st
