/*
 * Lists enabled fog settings in their engine's RenderWorld, each enabling with a new stamp. The
 * stamp decides between several listed components, so turning one off hands the fog back to the
 * latest of the rest.
 */
#include "engine/render/scene/render_settings.h"

#include "engine/render/scene/render_world.h"
#include "engine/scene/registry.h"

namespace st {

void RenderSettings::OnEnable() {
    if (RenderWorld* world = RenderWorld::For(*this)) {
        enable_stamp_ = world->NextEnableStamp();
        world->settings().Add(*this, slot_);
    }
}

void RenderSettings::OnDisable() {
    if (RenderWorld* world = RenderWorld::For(*this)) world->settings().Remove(slot_);
}

ST_REGISTER(RenderSettings) {
    c.Field("fog", &RenderSettings::fog);
    c.Field("fogColor", &RenderSettings::fogColor);
    c.Field("fogStart", &RenderSettings::fogStart);
    c.Field("fogEnd", &RenderSettings::fogEnd);
}

}  // namespace st
