#pragma once
// Camera: a perspective view from its object, looking along the object's forward (+Z) with
// its up (+Y). Of the enabled cameras on active objects the one with the highest depth draws
// (see RenderWorld::ActiveCamera); the game switches views by showing and hiding them.
#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/scene/render_list.h"

namespace st {

class Camera : public Component {
    ST_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;         // the highest active one draws
    Color clearColor{0.192f, 0.302f, 0.475f, 1.0f};

    // The values actually used: fieldOfView within 1..179 degrees, nearClip at least 0.001,
    // farClip beyond nearClip. Data outside those would make a degenerate projection.
    float UsedFieldOfView() const;
    float UsedNearClip() const;
    float UsedFarClip() const;

    // The renderer's projection for a target of that aspect (width / height; non-positive or
    // non-finite counts as 1) and its view matrix from the object's world pose.
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewMatrix() const;

    std::uint64_t enableStamp() const { return enable_stamp_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSlot slot_;
    std::uint64_t enable_stamp_ = 0;
};

}  // namespace st
