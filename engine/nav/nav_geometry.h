#pragma once
// Scene data for the navmesh bake. NavGeometry marks a static object as something agents walk on
// or around: a box in the object's own space (its rotation and scale apply). NavMeshSettings, on
// one object of the scene, sets the agent size and the voxel grid of the bake.
#include <span>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/bake_input.h"
#include "engine/scene/enum_names.h"

namespace st {

namespace nav {
// "Obstacle" and "Walkable" in scene files.
std::span<const EnumName> StEnumNames(NavArea);
}  // namespace nav

class NavGeometry : public Component {
    ST_COMPONENT(NavGeometry)
public:
    Vec3 center{0, 0, 0};  // in the object's space
    Vec3 size{1, 1, 1};    // full extents, in the object's space; each > 0
    // Walkable: faces that point up within the slope limit are floor (a box is a floor, a raised
    // floor, a stair step or, tilted, a ramp); the others block. Obstacle: the whole box blocks.
    nav::NavArea area = nav::NavArea::Walkable;
};

class NavMeshSettings : public Component {
    ST_COMPONENT(NavMeshSettings)
public:
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 64;  // cells per tile side

    nav::BakeSettings ToBakeSettings() const;
};

}  // namespace st
