/*
 * Lists an enabled light in its engine's RenderWorld and stamps it, so that the world can pick the
 * latest one. The direction is read from the transform at each call, so a turned object needs no
 * update here.
 */
#include "engine/render/scene/directional_light.h"

#include "engine/core/game_object.h"
#include "engine/render/scene/render_world.h"
#include "engine/scene/registry.h"

namespace st {

Vec3 DirectionalLight::Direction() const { return transform().forward(); }

void DirectionalLight::OnEnable() {
    if (RenderWorld* world = RenderWorld::For(*this)) {
        // A fresh stamp at each enabling: a light switched off and on again becomes the newest.
        enable_stamp_ = world->NextEnableStamp();
        world->lights().Add(*this, slot_);
    }
}

void DirectionalLight::OnDisable() {
    if (RenderWorld* world = RenderWorld::For(*this)) world->lights().Remove(slot_);
}

ST_REGISTER(DirectionalLight) {
    c.Field("color", &DirectionalLight::color);
    c.Field("intensity", &DirectionalLight::intensity);
    c.Field("ambient", &DirectionalLight::ambient);
    c.Field("shadows", &DirectionalLight::shadows);
    c.Field("shadowDistance", &DirectionalLight::shadowDistance);
}

}  // namespace st
