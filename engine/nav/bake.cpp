/*
 * Turns a triangle soup into navmesh tiles. Bake checks settings and input, hashes both into the
 * mesh key, lays a tile grid over the geometry and lists the triangles and blocked volumes that
 * touch each tile. Worker threads then build the tiles from those lists, and the calling thread
 * gathers the results in tile order. Validation has to come first, because the bucketing indexes
 * vertices and casts coordinates to int without checks of its own. Failures travel as text in
 * BakeResult::error.
 */
#include "engine/nav/bake.h"

#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>

#include <glm/common.hpp>

#include "engine/nav/hash.h"
#include "engine/nav/tile_builder.h"

namespace st::nav {
namespace {

// The finite test is there for infinity, which would pass the comparison; NaN fails either way.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

// Polygon ids are 32 bits: tile bits + polygon bits + at least 10 salt bits (Detour's rule).
constexpr int kTileAndPolyBits = 22;

// Bits needed to number `count` items from zero: 5 items need 3 bits, 8 still need 3, 9 need 4.
// The guard keeps count - 1 from wrapping around when count is zero.
int BitsFor(std::size_t count) {
    return count <= 1 ? 0 : std::bit_width(count - 1);
}

// Triangle lists per tile: each triangle goes to every tile its x/z bounds overlap, widened by
// the tile border so that neighbouring tiles rasterise the same geometry along their seam.
std::vector<std::vector<int>> BucketTriangles(const BakeInput& input, const TileGrid& grid, float cell_size) {
    // Row by row: tile (tx, tz) sits at tz * tiles_x + tx. Bake turns the index back into
    // coordinates with the same layout, so the two must change together.
    std::vector<std::vector<int>> buckets(std::size_t(grid.tiles_x) * std::size_t(grid.tiles_z));
    const float border = static_cast<float>(grid.border_cells) * cell_size;
    const std::size_t count = input.indices.size() / 3;
    for (std::size_t t = 0; t < count; ++t) {
        const glm::vec3& a = input.vertices[input.indices[t * 3]];
        const glm::vec3& b = input.vertices[input.indices[t * 3 + 1]];
        const glm::vec3& c = input.vertices[input.indices[t * 3 + 2]];
        const float min_x = std::min({a.x, b.x, c.x}) - border - grid.bounds_min.x;
        const float max_x = std::max({a.x, b.x, c.x}) + border - grid.bounds_min.x;
        const float min_z = std::min({a.z, b.z, c.z}) - border - grid.bounds_min.z;
        const float max_z = std::max({a.z, b.z, c.z}) + border - grid.bounds_min.z;
        // With tiles 12.8 units wide, a widened range of 12.0 to 13.5 floors to columns 0 and 1,
        // so the triangle goes to both. The clamp keeps bounds that the border pushes past the
        // edge of the grid in the outermost tiles.
        const int tx0 = std::clamp(static_cast<int>(std::floor(min_x / grid.tile_world_size)), 0, grid.tiles_x - 1);
        const int tx1 = std::clamp(static_cast<int>(std::floor(max_x / grid.tile_world_size)), 0, grid.tiles_x - 1);
        const int tz0 = std::clamp(static_cast<int>(std::floor(min_z / grid.tile_world_size)), 0, grid.tiles_z - 1);
        const int tz1 = std::clamp(static_cast<int>(std::floor(max_z / grid.tile_world_size)), 0, grid.tiles_z - 1);
        // Triangles are visited in input order, so each list is ascending and the same on every
        // run.
        for (int tz = tz0; tz <= tz1; ++tz)
            for (int tx = tx0; tx <= tx1; ++tx)
                buckets[std::size_t(tz) * std::size_t(grid.tiles_x) + std::size_t(tx)].push_back(static_cast<int>(t));
    }
    return buckets;
}

// Blocked volumes per tile, by the same rule as triangles.
std::vector<std::vector<int>> BucketVolumes(const BakeInput& input, const TileGrid& grid, float cell_size) {
    std::vector<std::vector<int>> buckets(std::size_t(grid.tiles_x) * std::size_t(grid.tiles_z));
    const float border = static_cast<float>(grid.border_cells) * cell_size;
    for (std::size_t v = 0; v < input.blocked.size(); ++v) {
        // Reading corner 0 relies on ValidateBakeInput having refused footprints with fewer than 3
        // corners. A corner's y is the world z, hence lo.y and hi.y are paired with bounds_min.z
        // below.
        glm::vec2 lo = input.blocked[v].footprint[0], hi = lo;
        for (const glm::vec2& p : input.blocked[v].footprint) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const auto tile_of = [&](float world, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((world - origin) / grid.tile_world_size)), 0, count - 1);
        };
        const int tx0 = tile_of(lo.x - border, grid.bounds_min.x, grid.tiles_x);
        const int tx1 = tile_of(hi.x + border, grid.bounds_min.x, grid.tiles_x);
        const int tz0 = tile_of(lo.y - border, grid.bounds_min.z, grid.tiles_z);
        const int tz1 = tile_of(hi.y + border, grid.bounds_min.z, grid.tiles_z);
        for (int tz = tz0; tz <= tz1; ++tz)
            for (int tx = tx0; tx <= tx1; ++tx)
                buckets[std::size_t(tz) * std::size_t(grid.tiles_x) + std::size_t(tx)].push_back(static_cast<int>(v));
    }
    return buckets;
}

}  // namespace

// Reports the first field that fails. The order matters at the end: the ratios divide by
// cell_height, which has passed Positive by then.
std::string ValidateBakeSettings(const BakeSettings& s) {
    if (!Positive(s.agent_radius)) return "agent_radius must be > 0";
    if (!Positive(s.agent_height)) return "agent_height must be > 0";
    // NaN compares false with everything, so without the finite test it would slip past the range
    // check. The other float ranges here are tested the same way.
    if (!std::isfinite(s.agent_max_climb) || s.agent_max_climb < 0.0f) return "agent_max_climb must be >= 0";
    if (!std::isfinite(s.agent_max_slope) || s.agent_max_slope < 0.0f || s.agent_max_slope >= 90.0f)
        return "agent_max_slope must be in [0, 90) degrees";
    if (!Positive(s.cell_size)) return "cell_size must be > 0";
    if (!Positive(s.cell_height)) return "cell_height must be > 0";
    if (s.tile_size < 8 || s.tile_size > 1024) return "tile_size must be in [8, 1024] cells";
    if (s.region_min_size < 0 || s.region_min_size > 1000) return "region_min_size must be in [0, 1000]";
    if (s.region_merge_size < 0 || s.region_merge_size > 1000) return "region_merge_size must be in [0, 1000]";
    if (!std::isfinite(s.edge_max_length) || s.edge_max_length < 0.0f) return "edge_max_length must be >= 0";
    if (!std::isfinite(s.edge_max_error) || s.edge_max_error < 0.0f) return "edge_max_error must be >= 0";
    if (!std::isfinite(s.detail_sample_distance) || s.detail_sample_distance < 0.0f)
        return "detail_sample_distance must be >= 0";
    if (!std::isfinite(s.detail_sample_max_error) || s.detail_sample_max_error < 0.0f)
        return "detail_sample_max_error must be >= 0";
    // Counted in voxels: a height of 1.8 at cell_height 0.1 is 18 and passes, at 0.005 it is 360
    // and is refused.
    if (s.agent_height / s.cell_height > 255.0f || s.agent_max_climb / s.cell_height > 255.0f)
        return "agent_height and agent_max_climb must be at most 255 cell heights";
    return {};
}

// Counts are checked before contents, since the area loop below reads one entry per triangle.
// Input with no triangles at all is accepted.
std::string ValidateBakeInput(const BakeInput& input) {
    if (input.indices.size() % 3 != 0) return "index count is not a multiple of 3";
    const std::size_t triangles = input.indices.size() / 3;
    if (input.areas.size() != triangles)
        return "area count " + std::to_string(input.areas.size()) + " differs from triangle count " +
               std::to_string(triangles);
    // Keeps three times either count, the number of coordinates or of indices, within a 32-bit
    // int.
    if (input.vertices.size() > static_cast<std::size_t>(INT32_MAX / 3) ||
        triangles > static_cast<std::size_t>(INT32_MAX / 3))
        return "too many vertices or triangles";
    // The bucketing casts scaled coordinates to int, which is undefined for NaN and infinity.
    for (std::size_t i = 0; i < input.vertices.size(); ++i) {
        const glm::vec3& v = input.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "vertex " + std::to_string(i) + " is not finite";
    }
    // This lets BucketTriangles look vertices up by index without a bounds check.
    for (std::size_t i = 0; i < input.indices.size(); ++i) {
        if (input.indices[i] >= input.vertices.size())
            return "index " + std::to_string(i) + " refers to vertex " + std::to_string(input.indices[i]) +
                   " of " + std::to_string(input.vertices.size());
    }
    for (std::size_t t = 0; t < triangles; ++t) {
        if (input.areas[t] != NavArea::Obstacle && input.areas[t] != NavArea::Walkable)
            return "triangle " + std::to_string(t) + " has an unknown area";
    }
    for (std::size_t v = 0; v < input.blocked.size(); ++v) {
        const BlockedVolume& b = input.blocked[v];
        const std::string name = "blocked volume " + std::to_string(v);
        if (b.footprint.size() < 3 || b.footprint.size() > 64) return name + " needs 3 to 64 footprint corners";
        for (const glm::vec2& p : b.footprint)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return name + " has a corner that is not finite";
        if (!std::isfinite(b.y_min) || !std::isfinite(b.y_max) || b.y_min > b.y_max)
            return name + " needs finite y_min <= y_max";
    }
    return {};
}

// The order of the fields is part of the key: moving, adding or dropping one changes every key, so
// stored ones stop matching.
std::uint64_t BakeKey(const BakeInput& input, const BakeSettings& s) {
    Fnv1a64 h;
    h.Bytes("st-navmesh-bake", 15);
    h.U32(kBakePipelineVersion);
    h.U32(kNavMeshFormatVersion);
    for (float v : {s.agent_radius, s.agent_height, s.agent_max_climb, s.agent_max_slope, s.cell_size,
                    s.cell_height, s.edge_max_length, s.edge_max_error, s.detail_sample_distance,
                    s.detail_sample_max_error})
        h.F32(v);
    h.I32(s.tile_size);
    h.I32(s.region_min_size);
    h.I32(s.region_merge_size);
    // Counts go in ahead of the lists, so that values shifted from the end of one list to the
    // start of the next give different bytes. The areas need no count, as validation ties it to
    // the number of indices.
    h.U64(input.vertices.size());
    for (const glm::vec3& v : input.vertices) {
        h.F32(v.x);
        h.F32(v.y);
        h.F32(v.z);
    }
    h.U64(input.indices.size());
    for (std::uint32_t i : input.indices) h.U32(i);
    for (NavArea a : input.areas) h.U8(static_cast<std::uint8_t>(a));
    h.U64(input.blocked.size());
    for (const BlockedVolume& b : input.blocked) {
        h.U64(b.footprint.size());
        for (const glm::vec2& p : b.footprint) {
            h.F32(p.x);
            h.F32(p.y);
        }
        h.F32(b.y_min);
        h.F32(b.y_max);
    }
    return h.Value();
}

// The mesh is meant to be used only when ok() holds: after a tile error it still carries its key
// and the tiles gathered before the failing one.
BakeResult Bake(const BakeInput& input, const BakeSettings& settings, int threads) {
    BakeResult result;
    if (std::string why = ValidateBakeSettings(settings); !why.empty()) {
        result.error = "bake settings: " + why;
        return result;
    }
    if (std::string why = ValidateBakeInput(input); !why.empty()) {
        result.error = "bake input: " + why;
        return result;
    }
    result.mesh.key = BakeKey(input, settings);
    // Only triangles count here: blocked volumes or loose vertices without any triangle end in the
    // same empty mesh, with its key set.
    if (input.indices.empty()) {
        // Nothing to stand on: an empty but valid mesh.
        result.mesh.tile_width = result.mesh.tile_height = static_cast<float>(settings.tile_size) * settings.cell_size;
        return result;
    }

    const TileGrid grid = MakeTileGrid(input, settings);
    // Recast stores span heights in a limited number of bits, so the whole height range of the
    // geometry has to fit in RC_SPAN_MAX_HEIGHT cells.
    if ((grid.bounds_max.y - grid.bounds_min.y) / settings.cell_height >= static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        result.error = "geometry is " + std::to_string(grid.bounds_max.y - grid.bounds_min.y) +
                       " units tall; at cell_height " + std::to_string(settings.cell_height) + " at most " +
                       std::to_string(RC_SPAN_MAX_HEIGHT * settings.cell_height) + " fit";
        return result;
    }
    const std::size_t tile_count = std::size_t(grid.tiles_x) * std::size_t(grid.tiles_z);
    // An early refusal, before any per-tile memory is allocated. It allows 18 bits, or 262144 grid
    // tiles, and leaves 4 bits for polygons; the exact check follows once the tiles are built.
    if (BitsFor(tile_count) > kTileAndPolyBits - 4) {
        result.error = "the geometry needs " + std::to_string(tile_count) +
                       " tiles, more than polygon ids can address; raise tile_size or cell_size";
        return result;
    }
    const std::vector<std::vector<int>> buckets = BucketTriangles(input, grid, settings.cell_size);
    const std::vector<std::vector<int>> volume_buckets = BucketVolumes(input, grid, settings.cell_size);

    // Sized up front with one slot per tile: each worker writes only the slots of the tiles it
    // drew, so no lock is needed and nothing reallocates under it.
    std::vector<std::vector<std::uint8_t>> tile_data(tile_count);
    std::vector<std::string> tile_errors(tile_count);
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, and a worker ends when it
        // draws one past the last tile. Slow tiles therefore don't hold up the rest.
        for (std::size_t i = next++; i < tile_count; i = next++) {
            const int tx = static_cast<int>(i % std::size_t(grid.tiles_x));
            const int tz = static_cast<int>(i / std::size_t(grid.tiles_x));
            BuildTile(input, settings, grid, tx, tz, {buckets[i], volume_buckets[i]}, &tile_data[i], &tile_errors[i]);
        }
    };
    // Zero and negative thread counts fall back to the calling thread.
    const int workers = std::clamp(threads, 1, 64);
    if (workers == 1) {
        worker();
    } else {
        // The jthreads join when the pool goes out of scope at the end of this block, so all tiles
        // are finished before the results are read below.
        std::vector<std::jthread> pool;
        for (int i = 0; i < workers; ++i) pool.emplace_back(worker);
    }

    std::size_t max_polys = 1;
    // Going in index order makes the order of the tiles, and which error is reported when several
    // fail, independent of thread timing.
    for (std::size_t i = 0; i < tile_count; ++i) {
        if (!tile_errors[i].empty()) {
            result.error = "tile (" + std::to_string(i % std::size_t(grid.tiles_x)) + ", " +
                           std::to_string(i / std::size_t(grid.tiles_x)) + "): " + tile_errors[i];
            return result;
        }
        // No data and no error means the tile has no polygons. It is left out and takes up no tile
        // id.
        if (tile_data[i].empty()) continue;
        NavMeshTile tile;
        tile.x = static_cast<int>(i % std::size_t(grid.tiles_x));
        // The tile's y is the grid's z row, as Detour names its second tile axis y.
        tile.y = static_cast<int>(i / std::size_t(grid.tiles_x));
        tile.data = std::move(tile_data[i]);
        max_polys = std::max(max_polys, TilePolygonCount(tile.data));
        result.mesh.tiles.push_back(std::move(tile));
    }
    // Example: 100 tiles take 7 bits and at most 300 polygons take 9, 16 in all, which fits. The
    // limits stored below are then the powers of two 128 and 512.
    const int tile_bits = BitsFor(std::max<std::size_t>(result.mesh.tiles.size(), 1));
    const int poly_bits = BitsFor(max_polys);
    // Polygon counts are known only after building, so a grid that passed the early check can
    // still fail here: 1000 tiles (10 bits) of up to 5000 polygons (13 bits) need 23.
    if (tile_bits + poly_bits > kTileAndPolyBits) {
        result.error = std::to_string(result.mesh.tiles.size()) + " tiles of up to " + std::to_string(max_polys) +
                       " polygons exceed the 22 bits of tile and polygon id; change tile_size";
        result.mesh.tiles.clear();
        return result;
    }
    result.mesh.origin = grid.bounds_min;
    result.mesh.tile_width = grid.tile_world_size;
    result.mesh.tile_height = grid.tile_world_size;
    result.mesh.max_tiles = 1 << tile_bits;
    result.mesh.max_polys_per_tile = 1 << poly_bits;
    return result;
}

}  // namespace st::nav
