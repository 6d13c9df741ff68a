#pragma once
// A baked tiled navmesh as plain data: the Detour tile blobs plus the grid they sit on, and its
// byte form for the disk cache (magic, format version, bake key, tiles, checksum).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace st::nav {

struct NavMeshTile {
    int x = 0;  // tile column (along x)
    int y = 0;  // tile row (along z)
    std::vector<std::uint8_t> data;  // one Detour tile as dtCreateNavMeshData wrote it

    bool operator==(const NavMeshTile&) const = default;
};

struct NavMeshData {
    std::uint64_t key = 0;  // hash of the bake input and settings that produced it
    glm::vec3 origin{0.0f};
    float tile_width = 0.0f;
    float tile_height = 0.0f;
    int max_tiles = 1;           // powers of two: polygon ids reserve this many tile slots...
    int max_polys_per_tile = 1;  // ...and this many polygons per tile
    std::vector<NavMeshTile> tiles;

    std::size_t PolygonCount() const;
    bool operator==(const NavMeshData&) const = default;
};

// Byte layout, little-endian: "STNAVMSH", u32 format version, u64 key, f32 origin[3],
// f32 tile width, f32 tile height, i32 max tiles, i32 max polygons per tile, u32 tile count,
// per tile (i32 x, i32 y, u32 size, bytes; rows of increasing y, x increasing within a row), then
// the u64 FNV-1a checksum of everything before.
// Tile blobs are Detour's native layout: a cache file belongs to the machine that wrote it.
inline constexpr char kNavMeshMagic[8] = {'S', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
inline constexpr std::uint32_t kNavMeshFormatVersion = 1;

std::vector<std::uint8_t> SerializeNavMesh(const NavMeshData& mesh);

// Reads bytes written by SerializeNavMesh. Nothing in them is trusted: sizes, the checksum and
// every tile header are checked. On failure returns false and says why in *error.
bool DeserializeNavMesh(std::span<const std::uint8_t> bytes, NavMeshData* mesh, std::string* error);

// The polygon count a tile blob's header declares (0 when it is too short to hold one).
std::size_t TilePolygonCount(std::span<const std::uint8_t> tile_data);

// Checks that a tile blob is a Detour tile of this version whose declared section sizes add up
// to exactly its length, so that Detour never reads past it.
bool ValidateTileData(const NavMeshTile& tile, int max_polys_per_tile, std::string* error);

}  // namespace st::nav
