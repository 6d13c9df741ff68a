#pragma once
// A keyed transform track of one animation state: offsets from the object's rest pose over the
// state's time, so that playing a state moves an object (a door swings on its hinge, a panel
// slides, a screen or a stream of water grows and shrinks), not only names a pose.
//
// Scene data (one entry of StateMotion's "tracks"):
//   {"state": "FlipOpen", "pivot": [-0.5, 0, 0], "loop": false,
//    "keys": [{"t": 0}, {"t": 0.5, "rotation": [0, 95, 0]}]}
// position: added in the parent's space; rotation (Euler degrees): turned about `pivot`, a
// point in the object's own unscaled space (a door's hinge edge is [-0.5, 0, 0] of its unit
// box); scale: multiplies the rest scale. Keys are in rising time; between keys the values
// blend linearly; before the first and after the last key they hold, unless `loop` wraps the
// time over the last key's.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/value_codec.h"

namespace st {

struct TransformKey {
    float t = 0.0f;  // seconds since the state started
    Vec3 position{0.0f, 0.0f, 0.0f};
    Vec3 rotation{0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

struct TransformTrack {
    std::string state;
    Vec3 pivot{0.0f, 0.0f, 0.0f};
    bool loop = false;
    std::vector<TransformKey> keys;
};

// The offset of the track at `seconds` (a track without keys gives the rest pose).
TransformKey SampleTrack(const TransformTrack& track, float seconds);

template <>
struct Codec<TransformKey> {
    static constexpr const char* kType = "transform key {t, position?, rotation?, scale?}";
    static Json Get(const TransformKey& k);
    static void Set(TransformKey& out, const Json& v, const SetContext& ctx);
};

template <>
struct Codec<TransformTrack> {
    static constexpr const char* kType = "transform track {state, pivot?, loop?, keys}";
    static Json Get(const TransformTrack& t);
    static void Set(TransformTrack& out, const Json& v, const SetContext& ctx);
};

}  // namespace st
