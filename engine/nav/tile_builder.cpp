/*
 * Turns triangles and blocked volumes into Detour navigation mesh tiles by running the Recast
 * pipeline. MakeTileGrid first fixes the bounds, tile counts and border; BuildTile then needs that
 * grid together with the same input and settings, because tile positions are measured from the
 * grid's minimum corner. Inside BuildTile the data goes from voxels to a compact heightfield,
 * regions, contours, polygons and finally a byte buffer. Each stage reads what an earlier one
 * produced, so their order is fixed. A call keeps no state for the next one.
 */
#include "engine/nav/tile_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/type_ptr.hpp>

namespace st::nav {
namespace {

// Keeps Recast's error messages so a failed tile can say what went wrong.
class RecastContext : public rcContext {
public:
    // The base constructor's argument switches on both logging and timers. Logging must stay on
    // for doLog to be called; the timers are not used.
    RecastContext() : rcContext(true) { enableTimer(false); }
    const std::string& last_error() const { return last_error_; }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // A later error replaces an earlier one. The clamp matters because a negative length cast
        // to size_t would become huge.
        if (category == RC_LOG_ERROR) last_error_.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
    }

private:
    std::string last_error_;
};

// Recast objects must go back through their matching rcFree function. These deleters let
// unique_ptr do that on the early returns of BuildTile too.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Returns false in all cases so that a caller can report and leave in one statement. The error
// pointer is written without a null check.
bool Fail(std::string* error, const RecastContext& ctx, const char* step) {
    *error = std::string(step) + " failed";
    if (!ctx.last_error().empty()) *error += ": " + ctx.last_error();
    return false;
}

// Converts settings in world units into the cell counts Recast works with, and places the tile's
// box in the world.
rcConfig MakeConfig(const BakeSettings& s, const TileGrid& grid, int tx, int tz) {
    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.agent_max_slope;
    // Height and radius round up and climb rounds down, so voxel rounding errs towards less
    // walkable space. With cells 0.25 high, a height of 1.9 becomes 8 cells and a climb of 0.9
    // becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / s.cell_height));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
    cfg.maxEdgeLen = static_cast<int>(s.edge_max_length / s.cell_size);
    cfg.maxSimplificationError = s.edge_max_error;
    // The settings give region sizes as an edge length in cells, while Recast compares areas: 8
    // becomes 64 cells.
    cfg.minRegionArea = s.region_min_size * s.region_min_size;
    cfg.mergeRegionArea = s.region_merge_size * s.region_merge_size;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tile_size;
    cfg.borderSize = grid.border_cells;
    // The border lies on both sides: 64 cells with a border of 5 give a field 74 wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // The setting counts cells. Below 0.9 it becomes 0, which turns off the extra height samples.
    cfg.detailSampleDist = s.detail_sample_distance < 0.9f ? 0.0f : s.cell_size * s.detail_sample_distance;
    cfg.detailSampleMaxError = s.cell_height * s.detail_sample_max_error;

    // The box grows by the border in x and z. With tiles 16 wide, a border of 1.25 and a grid
    // starting at 0, tile 1 covers 14.75 to 33.25. Tiles do not split the height, so y keeps the
    // full range.
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = grid.bounds_min.x + static_cast<float>(tx) * grid.tile_world_size - border;
    cfg.bmin[1] = grid.bounds_min.y;
    cfg.bmin[2] = grid.bounds_min.z + static_cast<float>(tz) * grid.tile_world_size - border;
    cfg.bmax[0] = grid.bounds_min.x + static_cast<float>(tx + 1) * grid.tile_world_size + border;
    cfg.bmax[1] = grid.bounds_max.y;
    cfg.bmax[2] = grid.bounds_min.z + static_cast<float>(tz + 1) * grid.tile_world_size + border;
    return cfg;
}

}  // namespace

// Empty input gives a grid with zero tiles. Otherwise tile_size and cell_size must be above zero,
// as both are divisors.
TileGrid MakeTileGrid(const BakeInput& input, const BakeSettings& settings) {
    TileGrid grid;
    if (input.vertices.empty()) return grid;
    rcCalcBounds(glm::value_ptr(input.vertices[0]), static_cast<int>(input.vertices.size()),
                 glm::value_ptr(grid.bounds_min), glm::value_ptr(grid.bounds_max));
    int cells_x = 0, cells_z = 0;
    rcCalcGridSize(glm::value_ptr(grid.bounds_min), glm::value_ptr(grid.bounds_max), settings.cell_size, &cells_x,
                   &cells_z);
    // Rounds up so that a partly filled last tile counts: 130 cells at 64 per tile give 3. Very
    // thin geometry can round to zero cells, hence the minimum of one.
    grid.tiles_x = std::max(1, (cells_x + settings.tile_size - 1) / settings.tile_size);
    grid.tiles_z = std::max(1, (cells_z + settings.tile_size - 1) / settings.tile_size);
    grid.tile_world_size = static_cast<float>(settings.tile_size) * settings.cell_size;
    // Recast's rule: the agent radius plus a few cells, so that erosion and region borders near a
    // tile edge see the geometry of the neighbouring tile.
    grid.border_cells = static_cast<int>(std::ceil(settings.agent_radius / settings.cell_size)) + 3;
    return grid;
}

// Clears the output first, so true with empty data means nothing walkable, and data from a
// previous call never survives a failure.
bool BuildTile(const BakeInput& input, const BakeSettings& settings, const TileGrid& grid, int tx, int tz,
               const TileContents& contents, std::vector<std::uint8_t>* tile_data, std::string* error) {
    const std::vector<int>& triangles = contents.triangles;
    tile_data->clear();
    if (triangles.empty()) return true;
    RecastContext ctx;
    const rcConfig cfg = MakeConfig(settings, grid, tx, tz);
    const float* verts = glm::value_ptr(input.vertices[0]);
    const int nverts = static_cast<int>(input.vertices.size());

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    for (int t : triangles) {
        for (int k = 0; k < 3; ++k) tris.push_back(static_cast<int>(input.indices[std::size_t(t) * 3 + std::size_t(k)]));
        // A copy is needed because the slope test below rewrites the areas in place.
        areas.push_back(static_cast<unsigned char>(input.areas[std::size_t(t)]));
    }
    const int ntris = static_cast<int>(triangles.size());

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, ctx, "rcCreateHeightfield");
    // Walkable triangles steeper than the slope limit become obstacles.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return Fail(error, ctx, "rcRasterizeTriangles");

    // This filter can make low obstacles walkable again, so it runs before the two that remove
    // spans; run later, it could bring back what they rejected.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail(error, ctx, "rcBuildCompactHeightfield");
    // The compact form replaces the solid heightfield, so its memory is released before the
    // remaining stages.
    solid.reset();
    // Blocked volumes go before erosion so that the walkable area keeps the radius from them.
    std::vector<float> footprint;
    for (int v : contents.volumes) {
        const BlockedVolume& volume = input.blocked[std::size_t(v)];
        footprint.clear();
        // The footprint is two-dimensional: its y is the world's z. The height range is passed
        // separately.
        for (const glm::vec2& p : volume.footprint) footprint.insert(footprint.end(), {p.x, 0.0f, p.y});
        rcMarkConvexPolyArea(&ctx, footprint.data(), static_cast<int>(volume.footprint.size()), volume.y_min,
                             volume.y_max, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(error, ctx, "rcErodeWalkableArea");
    // The region builder reads these distances, so they must be computed first.
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail(error, ctx, "rcBuildDistanceField");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, ctx, "rcBuildRegions");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail(error, ctx, "rcBuildContours");
    // No contours means no walkable surface, which is a success with empty data.
    if (cset->nconts == 0) return true;

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail(error, ctx, "rcBuildPolyMesh");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail(error, ctx, "rcBuildPolyMeshDetail");
    if (pmesh->npolys == 0) return true;
    // Detour indexes vertices with 16 bits and refuses this many; checking here gives a message
    // that suggests a remedy.
    if (pmesh->nverts >= 0xffff) {
        *error = "tile has too many vertices for Detour; use a smaller tile size";
        return false;
    }
    // Detour's default query filter rejects polygons without flags, so walkable ones need one set.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] != RC_NULL_AREA ? kPolyFlagWalk : 0;

    dtNavMeshCreateParams params{};
    // Only pointers are stored, so pmesh and dmesh must outlive the dtCreateNavMeshData call.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These are world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = settings.agent_height;
    params.walkableRadius = settings.agent_radius;
    params.walkableClimb = settings.agent_max_climb;
    params.tileX = tx;
    // Detour names its second tile axis y; here it is the world's z.
    params.tileY = tz;
    params.tileLayer = 0;
    // The bounds come from the polygon mesh, since Recast has already taken the border off them;
    // those in cfg still include it.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        *error = "dtCreateNavMeshData failed";
        return false;
    }
    // Detour allocated the buffer, so it is copied out and returned through dtFree.
    tile_data->assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace st::nav
