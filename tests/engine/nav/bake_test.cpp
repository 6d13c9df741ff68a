/*
 * Checks the navmesh bake and the byte form of its result. Bake turns geometry and settings into a
 * mesh or an error, BakeKey condenses the same pair into a number, and SerializeNavMesh and
 * DeserializeNavMesh carry the mesh to bytes and back. The rejection tests start from good data,
 * spoil one thing and look for a fragment of the error text, so a refusal for some other reason
 * does not pass.
 */
#include "engine/nav/bake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/nav/navmesh_data.h"
#include "nav_test_scene.h"

namespace st::nav {
namespace {

TEST(NavBake, IsDeterministicAndTiled) {
    const BakeInput input = test::FloorWithWall();
    // The two bakes differ only in the last argument, and their meshes must still serialize to
    // identical bytes.
    const BakeResult one = Bake(input, test::TestSettings(), 1);
    const BakeResult four = Bake(input, test::TestSettings(), 4);
    ASSERT_TRUE(one.ok()) << one.error;
    ASSERT_TRUE(four.ok()) << four.error;
    // With many tiles, a difference in tile order would show up in the byte comparison below.
    EXPECT_GT(one.mesh.tiles.size(), 9u);
    EXPECT_EQ(SerializeNavMesh(one.mesh), SerializeNavMesh(four.mesh));
    EXPECT_EQ(one.mesh.key, BakeKey(input, test::TestSettings()));
}

// Each variant differs from the base in one thing: a vertex moved by 0.01, the agent radius, or
// the area of one triangle. If one of them kept the key, a lookup by key would return a mesh baked
// from other input.
TEST(NavBake, KeyFollowsGeometryAndSettings) {
    const BakeInput input = test::FloorWithWall();
    const std::uint64_t key = BakeKey(input, test::TestSettings());
    BakeInput moved = input;
    moved.vertices[0].x += 0.01f;
    BakeSettings wider = test::TestSettings();
    // This needs TestSettings to use another radius; if it were 0.5 there too, the keys would be
    // equal and the test would fail.
    wider.agent_radius = 0.5f;
    BakeInput obstacle = input;
    obstacle.areas[0] = NavArea::Obstacle;
    EXPECT_NE(key, BakeKey(moved, test::TestSettings()));
    EXPECT_NE(key, BakeKey(input, wider));
    EXPECT_NE(key, BakeKey(obstacle, test::TestSettings()));
}

TEST(NavBake, RejectsMalformedInputAndSettings) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each changes
        // either the input or the settings.
        void (*spoil)(BakeInput&, BakeSettings&);
        const char* says;
    };
    const Case cases[] = {
        {"index past the vertices", [](BakeInput& in, BakeSettings&) { in.indices[4] = 999; }, "refers to vertex 999"},
        {"area count", [](BakeInput& in, BakeSettings&) { in.areas.pop_back(); }, "area count"},
        {"partial triangle", [](BakeInput& in, BakeSettings&) { in.indices.push_back(0); }, "multiple of 3"},
        {"NaN vertex", [](BakeInput& in, BakeSettings&) { in.vertices[2].y = std::nanf(""); }, "not finite"},
        {"unknown area", [](BakeInput& in, BakeSettings&) { in.areas[1] = static_cast<NavArea>(7); }, "unknown area"},
        {"zero radius", [](BakeInput&, BakeSettings& s) { s.agent_radius = 0.0f; }, "agent_radius"},
        {"vertical slope", [](BakeInput&, BakeSettings& s) { s.agent_max_slope = 90.0f; }, "agent_max_slope"},
        {"tiny tile", [](BakeInput&, BakeSettings& s) { s.tile_size = 2; }, "tile_size"},
        {"tall agent", [](BakeInput&, BakeSettings& s) { s.cell_height = 0.001f; }, "255 cell heights"},
    };
    for (const Case& c : cases) {
        // Fresh copies for every case keep one case's damage out of the next.
        BakeInput input = test::FloorWithWall();
        BakeSettings settings = test::TestSettings();
        c.spoil(input, settings);
        const BakeResult result = Bake(input, settings);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.name << ": " << result.error;
        // A failed bake must not hand out the tiles it may have finished before the error.
        EXPECT_TRUE(result.mesh.tiles.empty()) << c.name;
    }
}

TEST(NavBake, SteepWalkableSurfacesAreNotWalkable) {
    BakeInput input;
    // A 60 degree ramp, flagged walkable by the scene, beside a flat floor.
    test::AddFloor(input, 0.0f, 0.0f, 4.0f, 4.0f, 0.0f);
    // The ramp rises 3.46 over 2 units, a slope of 1.73, which is the tangent of 60 degrees. The
    // corners run so that the face points up: the first edge crossed with the one along the slope
    // gives (-13.84, 8, 0). Its slope is therefore what rules it out, not its facing.
    test::AddQuad(input, {4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 4.0f}, {6.0f, 3.46f, 4.0f}, {6.0f, 3.46f, 0.0f},
                  NavArea::Walkable);
    std::unique_ptr<NavMesh> mesh = test::BakeMesh(input, test::TestSettings());
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->NearestPoint({2.0f, 0.0f, 2.0f}, {0.1f, 0.5f, 0.1f}));
    // The point is the middle of the ramp. Reaching 0.3 each way, the search covers x from 4.7 to
    // 5.3 and heights from 1.43, so it cannot find the floor, which ends at x = 4 and height 0.
    EXPECT_FALSE(mesh->NearestPoint({5.0f, 1.73f, 2.0f}, {0.3f, 0.3f, 0.3f}));
}

TEST(NavMeshData, RoundTripsAndRejectsDamage) {
    const BakeResult baked = Bake(test::FloorWithWall(), test::TestSettings());
    ASSERT_TRUE(baked.ok());
    const std::vector<std::uint8_t> bytes = SerializeNavMesh(baked.mesh);
    NavMeshData back;
    std::string error;
    ASSERT_TRUE(DeserializeNavMesh(bytes, &back, &error)) << error;
    EXPECT_EQ(back, baked.mesh);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // Returns a copy with one bit inverted. XOR changes the byte whatever its value, so the damage
    // is certain, which overwriting with a constant would not ensure.
    auto flipped = [&](std::size_t at) {
        std::vector<std::uint8_t> b = bytes;
        b[at] ^= 0x40;
        return b;
    };
    // Byte 8 is where the version starts, and 99 written there is reported as version 99.
    auto with_version = [&](std::uint8_t v) {
        std::vector<std::uint8_t> b = bytes;
        b[8] = v;
        return b;
    };
    // Swapped before serializing, so the bytes get a checksum that matches them and only the check
    // of the tile order can refuse them.
    NavMeshData reordered = baked.mesh;
    std::swap(reordered.tiles[0], reordered.tiles[1]);
    // The magic and version cases leave the old checksum in place yet expect their own messages,
    // so both must be checked before the checksum. A file from another version is then reported as
    // such and not as damaged.
    const Case cases[] = {
        {"tiles out of order", SerializeNavMesh(reordered), "out of order"},
        {"empty", {}, "too short"},
        {"truncated", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2)),
         "checksum"},
        {"last byte cut", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), "checksum"},
        {"garbled tile byte", flipped(bytes.size() / 2), "checksum"},
        {"garbled checksum", flipped(bytes.size() - 3), "checksum"},
        {"bad magic", flipped(0), "magic"},
        {"other version", with_version(99), "version 99"},
    };
    for (const Case& c : cases) {
        NavMeshData out;
        std::string why;
        EXPECT_FALSE(DeserializeNavMesh(c.bytes, &out, &why)) << c.name;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
    }
}

TEST(NavMeshData, TileCheckCatchesInconsistentTiles) {
    const BakeResult baked = Bake(test::FloorWithWall(), test::TestSettings());
    ASSERT_TRUE(baked.ok());
    NavMeshTile tile = baked.mesh.tiles.front();
    std::string why;
    // The untouched tile has to pass first; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(ValidateTileData(tile, baked.mesh.max_polys_per_tile, &why)) << why;
    NavMeshTile shorter = tile;
    shorter.data.resize(tile.data.size() - 4);
    EXPECT_FALSE(ValidateTileData(shorter, baked.mesh.max_polys_per_tile, &why));
    NavMeshTile moved = tile;
    // Only the tile's own x changes while its data stays the same, so the check has to compare it
    // with the position recorded inside the data.
    moved.x += 1;
    EXPECT_FALSE(ValidateTileData(moved, baked.mesh.max_polys_per_tile, &why));
}

}  // namespace
}  // namespace st::nav
