#pragma once
// Where the pointer points in the world: the ray from the active camera through the pointer's
// screen position. The render layer (which owns cameras) installs the source on the physics
// system; tests install their own. No value: no pointer or no camera this frame.
#include <functional>
#include <optional>

#include "engine/core/math.h"

namespace st {

struct PointerRay {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};      // need not be unit length
    float max_distance = 1.0e4f;  // the camera's far plane, say
};

using PointerRaySource = std::function<std::optional<PointerRay>()>;

}  // namespace st
