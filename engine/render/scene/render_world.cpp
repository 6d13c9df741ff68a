/*
 * Finds the world that a component belongs to and picks the one camera, light and fog settings
 * that count among those listed. The picks are computed by a walk through the list at each call,
 * so nothing cached can go stale.
 */
#include "engine/render/scene/render_world.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/render_settings.h"

namespace st {
namespace {

template <class T>
const T* LastEnabled(const RenderList<T>& list) {
    const T* best = nullptr;
    for (const T* item : list.items())
        if (best == nullptr || item->enableStamp() > best->enableStamp()) best = item;
    return best;
}

}  // namespace

RenderWorld* RenderWorld::For(const Component& c) {
    Engine* engine = c.gameObject().scene().engine();
    return engine != nullptr ? &engine->System<RenderWorld>() : nullptr;
}

const Camera* RenderWorld::ActiveCamera() const {
    const Camera* best = nullptr;
    for (const Camera* camera : cameras_.items()) {
        // Depth decides before the stamp: depth 1 with stamp 3 beats depth 0 with stamp 9.
        if (best == nullptr || camera->depth > best->depth ||
            (camera->depth == best->depth && camera->enableStamp() > best->enableStamp())) {
            best = camera;
        }
    }
    return best;
}

const DirectionalLight* RenderWorld::ActiveLight() const { return LastEnabled(lights_); }
const RenderSettings* RenderWorld::ActiveSettings() const { return LastEnabled(settings_); }

// Clear also resets each member's slot to -1, so a later OnDisable finds nothing to remove. It
// writes through the slot pointers, so the components must still exist here.
void RenderWorld::OnSceneUnloading(Scene&) {
    meshes_.Clear();
    characters_.Clear();
    vehicles_.Clear();
    cameras_.Clear();
    lights_.Clear();
    settings_.Clear();
}

}  // namespace st
