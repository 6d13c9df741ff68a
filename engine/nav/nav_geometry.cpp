/*
 * Ties the bake's scene components to the engine: registers their fields by name, gives the area
 * enum its text, and turns the settings component into the struct the baker takes.
 */
#include "engine/nav/nav_geometry.h"

#include "engine/scene/registry.h"

namespace st {

namespace nav {
namespace {
constexpr EnumName kNavAreaNames[] = {{0, "Obstacle"}, {1, "Walkable"}};
}  // namespace
// The unnamed argument only picks the overload by enum type; the span stays valid because the
// array is static.
std::span<const EnumName> StEnumNames(NavArea) { return kNavAreaNames; }
}  // namespace nav

// Copies values unchanged, without range checks: a slope of 45 stays 45 degrees.
nav::BakeSettings NavMeshSettings::ToBakeSettings() const {
    nav::BakeSettings s;
    s.agent_radius = agentRadius;
    s.agent_height = agentHeight;
    s.agent_max_climb = agentMaxClimb;
    s.agent_max_slope = agentMaxSlope;
    s.cell_size = cellSize;
    s.cell_height = cellHeight;
    s.tile_size = tileSize;
    return s;
}

ST_REGISTER(NavGeometry) {
    c.Field("center", &NavGeometry::center);
    c.Field("size", &NavGeometry::size);
    c.Field("area", &NavGeometry::area);
}

// A new setting needs a line here and another in ToBakeSettings to reach the bake.
ST_REGISTER(NavMeshSettings) {
    c.Field("agentRadius", &NavMeshSettings::agentRadius);
    c.Field("agentHeight", &NavMeshSettings::agentHeight);
    c.Field("agentMaxClimb", &NavMeshSettings::agentMaxClimb);
    c.Field("agentMaxSlope", &NavMeshSettings::agentMaxSlope);
    c.Field("cellSize", &NavMeshSettings::cellSize);
    c.Field("cellHeight", &NavMeshSettings::cellHeight);
    c.Field("tileSize", &NavMeshSettings::tileSize);
}

}  // namespace st
