#pragma once
// DirectionalLight: sunlight along its object's forward (+Z), with the scene's ambient light
// and a shadow map. One light draws: the one enabled last (RenderWorld::ActiveLight). Without
// any, scenes are lit by a default sun so that they are never black.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/scene/render_list.h"

namespace st {

class DirectionalLight : public Component {
    ST_COMPONENT(DirectionalLight)
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.44f, 0.5f, 1.0f};  // added to every surface, lit or in shadow
    bool shadows = true;
    float shadowDistance = 60.0f;             // shadows reach this far from the camera

    // The way the light travels, in engine space (the object's forward).
    Vec3 Direction() const;

    std::uint64_t enableStamp() const { return enable_stamp_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSlot slot_;
    std::uint64_t enable_stamp_ = 0;
};

}  // namespace st
