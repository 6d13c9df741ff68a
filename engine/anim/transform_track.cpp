/*
 * Samples keyed offsets over time and converts keys and tracks to and from JSON. Reading enforces
 * the order of the keys, and SampleTrack relies on it: it scans forward and takes the last key's
 * time as the track's length.
 */
#include "engine/anim/transform_track.h"

#include <cmath>

#include "engine/anim/json_members.h"

namespace st {
namespace {

using anim_json::Member;
using anim_json::OnlyMembers;

// Rotations mix as Euler degrees, not as quaternions, so a key going from 0 to 350 turns the long
// way round.
TransformKey Blend(const TransformKey& a, const TransformKey& b, float w) {
    return {a.t + (b.t - a.t) * w, glm::mix(a.position, b.position, w), glm::mix(a.rotation, b.rotation, w),
            glm::mix(a.scale, b.scale, w)};
}

}  // namespace

TransformKey SampleTrack(const TransformTrack& track, float seconds) {
    const std::vector<TransformKey>& keys = track.keys;
    if (keys.empty()) return {};
    if (!std::isfinite(seconds)) seconds = 0.0f;
    const float end = keys.back().t;
    // A length of 0 is excluded because fmod by zero gives NaN. With a last key at 2, 5 seconds
    // wraps to 1, while exactly 2 still shows the last key.
    if (track.loop && end > 0.0f && seconds > end) seconds = std::fmod(seconds, end);
    if (seconds <= keys.front().t) return keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (seconds < keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            // With keys at 0 and 0.5 seconds turning from 0 to 95 degrees, 0.25 seconds gives a
            // weight of 0.5 and 47.5 degrees.
            return Blend(keys[i - 1], keys[i], span > 0.0f ? (seconds - keys[i - 1].t) / span : 1.0f);
        }
    }
    return keys.back();
}

Json Codec<TransformKey>::Get(const TransformKey& k) {
    return {{"t", k.t}, {"position", Codec<Vec3>::Get(k.position)}, {"rotation", Codec<Vec3>::Get(k.rotation)},
            {"scale", Codec<Vec3>::Get(k.scale)}};
}

void Codec<TransformKey>::Set(TransformKey& out, const Json& v, const SetContext& ctx) {
    if (!v.is_object()) ThrowExpected(kType, v);
    OnlyMembers(v, {"t", "position", "rotation", "scale"});
    // Reads into a local, so a throw part way leaves out as it was.
    TransformKey k;
    Member(v, "t", k.t, ctx);
    if (!std::isfinite(k.t) || k.t < 0.0f) throw FieldError("t: must be a time of 0 seconds or more");
    Member(v, "position", k.position, ctx);
    Member(v, "rotation", k.rotation, ctx);
    Member(v, "scale", k.scale, ctx);
    out = k;
}

Json Codec<TransformTrack>::Get(const TransformTrack& t) {
    return {{"state", t.state}, {"pivot", Codec<Vec3>::Get(t.pivot)}, {"loop", t.loop},
            {"keys", Codec<std::vector<TransformKey>>::Get(t.keys)}};
}

void Codec<TransformTrack>::Set(TransformTrack& out, const Json& v, const SetContext& ctx) {
    if (!v.is_object()) ThrowExpected(kType, v);
    OnlyMembers(v, {"state", "pivot", "loop", "keys"});
    TransformTrack t;
    Member(v, "state", t.state, ctx);
    if (t.state.empty()) throw FieldError("state: a track names the state it moves in");
    Member(v, "pivot", t.pivot, ctx);
    Member(v, "loop", t.loop, ctx);
    Member(v, "keys", t.keys, ctx);
    // Equal times are accepted and make a jump: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 fails at
    // keys[2].
    for (std::size_t i = 1; i < t.keys.size(); ++i)
        if (t.keys[i].t < t.keys[i - 1].t) throw FieldError("keys[" + std::to_string(i) + "]: times must rise");
    out = std::move(t);
}

}  // namespace st
