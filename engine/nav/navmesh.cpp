/*
 * Turns baked tile data into a live Detour mesh and answers point and path questions on it. Create
 * sets up the tile grid, adds the tiles and binds the query to the mesh last, so a caller gets
 * either a complete object or null. The point and path calls first snap their input to a polygon,
 * then work on the one query object that Create prepared. DebugMesh reads the tiles directly and
 * leaves the query alone.
 */
#include "engine/nav/navmesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

#include "engine/nav/detour_util.h"

namespace st::nav {
namespace {

// Node pool of the shared query: enough for a search across a town-sized mesh.
constexpr int kQueryNodes = 65535;

}  // namespace

void NavMesh::MeshDeleter::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }

// query_ is declared after mesh_, so it is destroyed first, while the mesh it points to still
// exists. Keep that member order.
NavMesh::~NavMesh() = default;

// Writes to *error without a null check and leaves it untouched on success. Each early return
// drops nav, whose deleters free the mesh, the query and the tiles added so far.
std::unique_ptr<NavMesh> NavMesh::Create(const NavMeshData& data, std::string* error) {
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->mesh_.reset(dtAllocNavMesh());
    nav->query_.reset(dtAllocNavMeshQuery());
    if (!nav->mesh_ || !nav->query_) {
        *error = "out of memory";
        return nullptr;
    }
    dtNavMeshParams params{};
    ToDetour(data.origin, params.orig);
    params.tileWidth = data.tile_width;
    params.tileHeight = data.tile_height;
    params.maxTiles = data.max_tiles;
    params.maxPolys = data.max_polys_per_tile;
    if (dtStatusFailed(nav->mesh_->init(&params))) {
        *error = "Detour rejected the tile grid (" + std::to_string(data.max_tiles) + " tiles of " +
                 std::to_string(data.max_polys_per_tile) + " polygons)";
        return nullptr;
    }
    for (const NavMeshTile& tile : data.tiles) {
        std::string why;
        // Checked before Detour sees the bytes, because addTile reads the tile's arrays through
        // the counts in its header.
        if (!ValidateTileData(tile, data.max_polys_per_tile, &why)) {
            *error = "tile (" + std::to_string(tile.x) + ", " + std::to_string(tile.y) + "): " + why;
            return nullptr;
        }
        // Detour keeps and frees its own copy of the tile.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
        if (!copy) {
            *error = "out of memory";
            return nullptr;
        }
        std::memcpy(copy, tile.data.data(), tile.data.size());
        if (dtStatusFailed(
                nav->mesh_->addTile(copy, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // Ownership passes to the mesh only when addTile succeeds, so a refused copy is still
            // ours to free.
            dtFree(copy);
            *error = "Detour rejected tile (" + std::to_string(tile.x) + ", " + std::to_string(tile.y) + ")";
            return nullptr;
        }
        nav->polygon_count_ += TilePolygonCount(tile.data);
    }
    if (dtStatusFailed(nav->query_->init(nav->mesh_.get(), kQueryNodes))) {
        *error = "cannot set up the navmesh query";
        return nullptr;
    }
    nav->key_ = data.key;
    nav->tile_count_ = static_cast<int>(data.tiles.size());
    return nav;
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point, const glm::vec3& half_extent) const {
    const dtQueryFilter filter = MakeWalkFilter();
    if (auto hit = FindNearest(*query_, filter, point, half_extent)) return hit->position;
    return std::nullopt;
}

// Detour searches a corridor of polygons, then the corridor is pulled tight into corner points. An
// end that cannot be snapped to the mesh, or a failed search, returns the default path: status
// None and no points.
NavPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path;
    const dtQueryFilter filter = MakeWalkFilter();
    const std::optional<MeshPoint> start = FindNearest(*query_, filter, from, kStartExtent);
    const std::optional<MeshPoint> end = ProjectDestination(*query_, filter, to);
    if (!start || !end) return path;

    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int count = 0;
    float start_pos[3], end_pos[3];
    ToDetour(start->position, start_pos);
    ToDetour(end->position, end_pos);
    const dtStatus status =
        query_->findPath(start->ref, end->ref, start_pos, end_pos, &filter, polys.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return path;
    // Detour reports success even when it got only part of the way, so the last polygon decides. A
    // corridor cut off at kMaxPathPolygons also ends on another polygon and counts as partial.
    const bool partial = polys[std::size_t(count) - 1] != end->ref;
    if (partial) {
        // Stop at the point of the last reached polygon closest to the wanted destination.
        float closest[3];
        // Without this the end point would lie outside the corridor that findStraightPath is
        // given.
        query_->closestPointOnPoly(polys[std::size_t(count) - 1], end_pos, closest, nullptr);
        std::memcpy(end_pos, closest, sizeof closest);
    }

    // Three floats a point, so 8192 points take 24576 floats.
    std::vector<float> points(std::size_t(kMaxPathPolygons) * 3);
    int npoints = 0;
    query_->findStraightPath(start_pos, end_pos, polys.data(), count, points.data(), nullptr, nullptr, &npoints,
                             kMaxPathPolygons);
    path.points.reserve(std::size_t(npoints));
    for (int i = 0; i < npoints; ++i) path.points.push_back(ToGlm(&points[std::size_t(i) * 3]));
    path.status = partial ? PathStatus::Partial : PathStatus::Complete;
    return path;
}

NavDebugMesh NavMesh::DebugMesh() const {
    NavDebugMesh out;
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Detour keeps a fixed array of tile slots; one without a header holds no tile.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points and have no entry in detailMeshes,
            // so they must be skipped before that array is indexed.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            NavDebugPolygon debug;
            debug.area = static_cast<NavArea>(poly.getArea());
            // Taken before this polygon's vertices are added: with 12 vertices already stored, its
            // first triangle is number 4.
            debug.first_triangle = static_cast<std::uint32_t>(out.triangle_vertices.size() / 3);
            for (int k = 0; k < detail.triCount; ++k) {
                // A detail triangle is four bytes: three vertex indices and a flags byte, which is
                // not needed here.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + unsigned(k)) * 4];
                for (int j = 0; j < 3; ++j) {
                    // Indices below vertCount name the polygon's own corners; higher ones continue
                    // into the tile's extra detail vertices. With vertCount 5 and vertBase 40,
                    // index 7 reads detail vertex 40 + 7 - 5 = 42.
                    const float* v = tri[j] < poly.vertCount
                                         ? &tile->verts[poly.verts[tri[j]] * 3]
                                         : &tile->detailVerts[(detail.vertBase + tri[j] - poly.vertCount) * 3];
                    out.triangle_vertices.push_back(ToGlm(v));
                }
            }
            debug.triangle_count = detail.triCount;
            out.polygons.push_back(debug);
        }
    }
    return out;
}

}  // namespace st::nav
