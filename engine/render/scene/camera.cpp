/*
 * Turns a camera component's editable fields and object pose into projection and view matrices,
 * and keeps the camera listed in its RenderWorld while enabled. ProjectionMatrix goes through the
 * Used getters, so raw field values never reach glm.
 */
#include "engine/render/scene/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/scene/render_space.h"
#include "engine/render/scene/render_world.h"
#include "engine/scene/registry.h"

namespace st {
namespace {

constexpr float kMinNear = 0.001f;

// std::clamp passes NaN through, so non-finite values are replaced before clamping.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

float Camera::UsedFieldOfView() const { return std::clamp(Finite(fieldOfView, 60.0f), 1.0f, 179.0f); }

float Camera::UsedNearClip() const { return std::clamp(Finite(nearClip, 0.3f), kMinNear, 1.0e6f); }

float Camera::UsedFarClip() const {
    const float near = UsedNearClip();
    // The lower bound keeps a gap that grows with the near distance: near 0.3 gives at least
    // 0.3013. Even at the largest near, 1e6, it stays below the upper bound, as std::clamp
    // requires.
    return std::clamp(Finite(farClip, 1000.0f), near * 1.001f + kMinNear, 1.0e7f);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (!std::isfinite(aspect) || aspect <= 0.0f) aspect = 1.0f;
    return glm::perspective(glm::radians(UsedFieldOfView()), aspect, UsedNearClip(), UsedFarClip());
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    return render_space::ViewMatrix(t.position(), t.rotation());
}

void Camera::OnEnable() {
    if (RenderWorld* world = RenderWorld::For(*this)) {
        // Each enable takes a new stamp, so re-enabling replaces the old one.
        enable_stamp_ = world->NextEnableStamp();
        world->cameras().Add(*this, slot_);
    }
}

void Camera::OnDisable() {
    if (RenderWorld* world = RenderWorld::For(*this)) world->cameras().Remove(slot_);
}

ST_REGISTER(Camera) {
    c.Field("fieldOfView", &Camera::fieldOfView);
    c.Field("nearClip", &Camera::nearClip);
    c.Field("farClip", &Camera::farClip);
    c.Field("depth", &Camera::depth);
    c.Field("clearColor", &Camera::clearColor);
}

}  // namespace st
