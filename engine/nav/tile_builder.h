#pragma once
// One tile of the Recast pipeline, from rasterisation to Detour tile data (engine-internal).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/bake_input.h"

namespace st::nav {

// The voxel grid shared by all tiles of one bake.
struct TileGrid {
    glm::vec3 bounds_min{0.0f};
    glm::vec3 bounds_max{0.0f};
    int tiles_x = 0;
    int tiles_z = 0;
    float tile_world_size = 0.0f;  // tile_size * cell_size
    int border_cells = 0;          // margin rasterised around each tile so borders match
};

// Detour polygon flags: every baked polygon can be walked on.
inline constexpr std::uint16_t kPolyFlagWalk = 0x01;

TileGrid MakeTileGrid(const BakeInput& input, const BakeSettings& settings);

// What of the input reaches one tile: indices into input's triangles and blocked volumes.
struct TileContents {
    const std::vector<int>& triangles;
    const std::vector<int>& volumes;
};

// Builds tile (tx, tz) from its contents. Returns false with *error on a Recast failure; an
// empty *tile_data means the tile has no walkable surface.
bool BuildTile(const BakeInput& input, const BakeSettings& settings, const TileGrid& grid, int tx, int tz,
               const TileContents& contents, std::vector<std::uint8_t>* tile_data, std::string* error);

}  // namespace st::nav
