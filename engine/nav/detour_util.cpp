/*
 * Finds mesh points near world positions; ProjectDestination calls FindNearest with growing boxes
 * and stops at the first hit. A failed query and an empty box both come back as nullopt.
 */
#include "engine/nav/detour_util.h"

namespace st::nav {

std::optional<MeshPoint> FindNearest(const dtNavMeshQuery& query, const dtQueryFilter& filter, const glm::vec3& point,
                                     const glm::vec3& half_extent) {
    float center[3], extent[3], nearest[3];
    ToDetour(point, center);
    ToDetour(half_extent, extent);
    dtPolyRef ref = 0;
    // Detour also reports success when the box holds no polygon, leaving ref at 0, so both tests
    // are needed.
    if (dtStatusFailed(query.findNearestPoly(center, extent, &filter, &ref, nearest)) || ref == 0) return std::nullopt;
    return MeshPoint{ref, ToGlm(nearest)};
}

std::optional<MeshPoint> ProjectDestination(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                                            const glm::vec3& point) {
    glm::vec3 extent = kDestinationExtent;
    // The half extents tried are (2, 4, 2), (8, 16, 8) and (32, 64, 32).
    for (int attempt = 0; attempt < 3; ++attempt, extent *= 4.0f) {
        if (auto hit = FindNearest(query, filter, point, extent)) return hit;
    }
    return std::nullopt;
}

}  // namespace st::nav
