#pragma once
// What a navmesh bake reads: static geometry as a triangle soup, each triangle marked walkable or
// obstacle, and the agent and voxel settings. Plain data; the scene layer fills it.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace st::nav {

// Surface kinds. Obstacle triangles take up space (walls, roofs, furniture) but nobody stands on
// them; walkable ones are floors, ramps and stairs, subject to the slope and climb limits.
// The values are the Recast/Detour area ids.
enum class NavArea : std::uint8_t { Obstacle = 0, Walkable = 1 };

// A solid region nobody stands inside, such as a building: voxelising surfaces leaves the floor
// under a closed box walkable, so every floor within the prism (a convex x/z footprint, either
// winding, between y_min and y_max) is removed, and the walkable area around it keeps the agent
// radius away from it.
struct BlockedVolume {
    std::vector<glm::vec2> footprint;  // (x, z) corners, at least 3
    float y_min = 0.0f;
    float y_max = 0.0f;

    bool operator==(const BlockedVolume&) const = default;
};

struct BakeInput {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<NavArea> areas;          // one per triangle
    std::vector<BlockedVolume> blocked;
};

// Lengths in world units, angles in degrees. Cell sizes set the voxel grid the bake runs on;
// tile_size is the side of a tile in cells.
struct BakeSettings {
    float agent_radius = 0.3f;
    float agent_height = 1.8f;
    float agent_max_climb = 0.4f;
    float agent_max_slope = 45.0f;
    float cell_size = 0.2f;
    float cell_height = 0.1f;
    int tile_size = 64;

    // Finer controls of the Recast pipeline; the defaults suit human-sized agents.
    int region_min_size = 8;           // cells (side): smaller islands are dropped
    int region_merge_size = 20;        // cells (side): smaller regions merge into neighbours
    float edge_max_length = 12.0f;     // longest polygon edge along walls
    float edge_max_error = 1.3f;       // cells: how far a contour may stray from the voxel border
    float detail_sample_distance = 6.0f;   // cells between height samples of the detail mesh
    float detail_sample_max_error = 1.0f;  // cell heights the detail mesh may deviate

    bool operator==(const BakeSettings&) const = default;
};

// Empty when the settings can be baked, else what is wrong, naming the field.
std::string ValidateBakeSettings(const BakeSettings& settings);
// Empty when the input is well formed, else what is wrong (index out of range, counts, NaN...).
std::string ValidateBakeInput(const BakeInput& input);

}  // namespace st::nav
