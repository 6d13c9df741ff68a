#pragma once
// Small bridges between glm and Detour shared by the navmesh and the crowd (engine-internal).
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <optional>

#include <glm/vec3.hpp>

#include "engine/nav/tile_builder.h"

namespace st::nav {

inline glm::vec3 ToGlm(const float* v) { return {v[0], v[1], v[2]}; }
inline void ToDetour(const glm::vec3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The filter every query uses: all baked polygons, unit cost.
inline dtQueryFilter MakeWalkFilter() {
    dtQueryFilter filter;
    filter.setIncludeFlags(kPolyFlagWalk);
    filter.setExcludeFlags(0);
    return filter;
}

struct MeshPoint {
    dtPolyRef ref = 0;
    glm::vec3 position{0.0f};
};

// Nearest polygon within the box `half_extent` around `point`.
std::optional<MeshPoint> FindNearest(const dtNavMeshQuery& query, const dtQueryFilter& filter, const glm::vec3& point,
                                     const glm::vec3& half_extent);

// Where a destination lands: the nearest mesh point in a search box that starts at
// kDestinationExtent and grows four-fold up to twice, so a point inside a building or off the
// mesh still finds the closest walkable spot without a huge search for the usual case.
inline constexpr glm::vec3 kDestinationExtent{2.0f, 4.0f, 2.0f};
std::optional<MeshPoint> ProjectDestination(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                                            const glm::vec3& point);

}  // namespace st::nav
