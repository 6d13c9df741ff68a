#pragma once
// A loaded navmesh and the queries the game asks of it: the nearest point on the mesh, a path
// between two points, and its polygons for a debug view. Main-thread object: the queries share
// one Detour query object, so a NavMesh is not to be used from two threads at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/bake_input.h"
#include "engine/nav/navmesh_data.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace st::nav {

enum class PathStatus : std::uint8_t {
    None,      // no path: a point is too far from the mesh
    Complete,  // reaches the destination (or its nearest mesh point)
    Partial,   // the destination is unreachable: ends at the closest point the search found
};

struct NavPath {
    PathStatus status = PathStatus::None;
    std::vector<glm::vec3> points;  // the straight path, start to end, corners in between
};

// The mesh as triangles, grouped by polygon: polygon i owns triangle_count triangles starting at
// triangle first_triangle; each triangle is three consecutive entries of triangle_vertices.
struct NavDebugPolygon {
    NavArea area = NavArea::Walkable;
    std::uint32_t first_triangle = 0;
    std::uint32_t triangle_count = 0;
};
struct NavDebugMesh {
    std::vector<glm::vec3> triangle_vertices;
    std::vector<NavDebugPolygon> polygons;
};

class NavMesh {
public:
    // Half extents used to find the mesh below a path's start point.
    static constexpr glm::vec3 kStartExtent{1.0f, 2.0f, 1.0f};
    // Longest path in polygons a query returns.
    static constexpr int kMaxPathPolygons = 8192;

    // Builds the Detour mesh from baked data. Returns null and sets *error on failure.
    static std::unique_ptr<NavMesh> Create(const NavMeshData& data, std::string* error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The closest point on the mesh inside the box of half size `half_extent` around `point`.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& point, const glm::vec3& half_extent) const;

    // The straight path from `from` (snapped to the mesh below it) to `to`. A destination off the
    // mesh is replaced by its nearest mesh point; an unreachable one gives a Partial path.
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to) const;

    NavDebugMesh DebugMesh() const;

    std::uint64_t key() const { return key_; }
    int tile_count() const { return tile_count_; }
    std::size_t polygon_count() const { return polygon_count_; }

    // For the crowd, which runs Detour directly.
    dtNavMesh* detour() const { return mesh_.get(); }

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* p) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* p) const;
    };
    NavMesh() = default;

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::uint64_t key_ = 0;
    int tile_count_ = 0;
    std::size_t polygon_count_ = 0;
};

}  // namespace st::nav
