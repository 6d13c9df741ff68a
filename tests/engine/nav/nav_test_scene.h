#pragma once
// Small navigation scenes for the tests: a 20 x 20 floor (x and z in [-10, 10]) with a wall
// along z = 0 from x = -6 to the east edge, and a separate 4 x 4 platform east of the floor
// that no path reaches.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/nav/bake.h"
#include "engine/nav/navmesh.h"

namespace st::nav::test {

inline void AddQuad(BakeInput& in, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, NavArea area) {
    const auto base = static_cast<std::uint32_t>(in.vertices.size());
    in.vertices.insert(in.vertices.end(), {a, b, c, d});
    // Counter-clockwise seen from above for a floor given as (min x, min z) -> (min x, max z) ...
    in.indices.insert(in.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    in.areas.insert(in.areas.end(), {area, area});
}

inline void AddFloor(BakeInput& in, float x0, float z0, float x1, float z1, float y, NavArea area = NavArea::Walkable) {
    AddQuad(in, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, area);
}

// An axis-aligned box of obstacle faces (top and sides).
inline void AddBox(BakeInput& in, glm::vec3 lo, glm::vec3 hi) {
    const NavArea o = NavArea::Obstacle;
    AddFloor(in, lo.x, lo.z, hi.x, hi.z, hi.y, o);
    AddQuad(in, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, o);
    AddQuad(in, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, o);
    AddQuad(in, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, o);
    AddQuad(in, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, o);
}

inline constexpr float kWallWestEnd = -6.0f;

inline BakeInput FloorWithWall() {
    BakeInput in;
    AddFloor(in, -10.0f, -10.0f, 10.0f, 10.0f, 0.0f);
    AddBox(in, {kWallWestEnd, 0.0f, -0.25f}, {10.0f, 2.0f, 0.25f});
    AddFloor(in, 14.0f, -2.0f, 18.0f, 2.0f, 0.0f);  // the unreachable platform
    return in;
}

inline BakeSettings TestSettings() {
    BakeSettings s;
    s.cell_size = 0.2f;
    s.cell_height = 0.1f;
    s.tile_size = 32;  // 6.4 units: the floor spans several tiles
    return s;
}

inline std::unique_ptr<NavMesh> BakeMesh(const BakeInput& input, const BakeSettings& settings) {
    const BakeResult baked = Bake(input, settings);
    EXPECT_TRUE(baked.ok()) << baked.error;
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMesh::Create(baked.mesh, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

}  // namespace st::nav::test
