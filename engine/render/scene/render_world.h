#pragma once
// RenderWorld: what the live scene has to draw. The render components enter it when they are
// enabled on an active object and leave it when hidden, disabled or destroyed, so gathering a
// frame walks only what is visible now, not the whole scene. Kept in headless runs too (it is
// only lists); nothing here draws.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/render/scene/render_list.h"

namespace st {

class Camera;
class CharacterRenderer;
class DirectionalLight;
class MeshRenderer;
class RenderSettings;
class VehicleModel;

class RenderWorld : public EngineSystem {
public:
    explicit RenderWorld(Engine& engine) : engine_(engine) {}

    // The RenderWorld of the engine running c's scene; nullptr when the scene is not live.
    static RenderWorld* For(const Component& c);

    RenderList<MeshRenderer>& meshes() { return meshes_; }
    RenderList<CharacterRenderer>& characters() { return characters_; }
    RenderList<VehicleModel>& vehicles() { return vehicles_; }
    RenderList<Camera>& cameras() { return cameras_; }
    RenderList<DirectionalLight>& lights() { return lights_; }
    RenderList<RenderSettings>& settings() { return settings_; }
    const RenderList<MeshRenderer>& meshes() const { return meshes_; }
    const RenderList<CharacterRenderer>& characters() const { return characters_; }
    const RenderList<VehicleModel>& vehicles() const { return vehicles_; }
    const RenderList<Camera>& cameras() const { return cameras_; }
    const RenderList<DirectionalLight>& lights() const { return lights_; }
    const RenderList<RenderSettings>& settings() const { return settings_; }

    // The camera that draws: the highest depth among the enabled cameras on active objects; of
    // equal depths, the one enabled last (the one the game just showed). nullptr when none.
    const Camera* ActiveCamera() const;
    // The light and the fog settings in use: the one enabled last. nullptr when none.
    const DirectionalLight* ActiveLight() const;
    const RenderSettings* ActiveSettings() const;

    // Grows with every camera, light or settings enabling: their "enabled last" order.
    std::uint64_t NextEnableStamp() { return ++enable_stamp_; }

    void OnSceneUnloading(Scene&) override;
    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
    RenderList<MeshRenderer> meshes_;
    RenderList<CharacterRenderer> characters_;
    RenderList<VehicleModel> vehicles_;
    RenderList<Camera> cameras_;
    RenderList<DirectionalLight> lights_;
    RenderList<RenderSettings> settings_;
    std::uint64_t enable_stamp_ = 0;
};

}  // namespace st
