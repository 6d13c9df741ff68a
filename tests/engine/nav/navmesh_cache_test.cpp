/*
 * Runs LoadOrBake against a real directory and checks when it bakes, when it loads and what it
 * does with files it can't use. The file path is derived from a key over the input and the
 * settings, so the same pair finds its file again and a changed pair gets another one.
 * CacheResult::source tells the two ways apart, meshes are compared by value, and LogCapture shows
 * what was reported on the way. The damage test reuses one path: it overwrites the file, lets
 * LoadOrBake replace it, then loads the replacement.
 */
#include "engine/nav/navmesh_cache.h"

#include <gtest/gtest.h>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cstddef>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "nav_test_scene.h"

namespace st::nav {
namespace {

namespace fs = std::filesystem;

class NavMeshCacheTest : public ::testing::Test {
protected:
    // The directory carries the name of the running test, so tests of this fixture don't meet each
    // other's files. It is removed here as well as in TearDown because an aborted run may have
    // left one behind. It is not created, so LoadOrBake has to make it itself.
    void SetUp() override {
        dir_ = fs::path(ST_BINARY_DIR) / "test-output" /
               (std::string("navcache-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Truncation matters: a short replacement must not keep the tail of the longer file before it.
    // An empty vector leaves a file of zero length. The stream closes on return, so the bytes are
    // written out before the next LoadOrBake reads them. The parent directory must exist already.
    static void Overwrite(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Counts direct entries of dir_. The iterator throws if the directory is absent, so a bake has
    // to come first.
    std::size_t FileCount() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++n;
        return n;
    }

    fs::path dir_;
    BakeInput input_ = test::FloorWithWall();
    BakeSettings settings_ = test::TestSettings();
};

TEST_F(NavMeshCacheTest, BakesOnceThenLoads) {
    const CacheResult first = LoadOrBake(dir_, input_, settings_);
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(first.source, CacheSource::Baked);
    EXPECT_EQ(first.path, CacheFilePath(dir_, BakeKey(input_, settings_)));
    EXPECT_TRUE(fs::exists(first.path));

    // Started after the first bake, so it holds only what the second call logs: a plain load must
    // be silent.
    LogCapture log;
    const CacheResult second = LoadOrBake(dir_, input_, settings_);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.source, CacheSource::Loaded);
    EXPECT_EQ(second.mesh, first.mesh);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(FileCount(), 1u);  // no temporary file left behind
}

TEST_F(NavMeshCacheTest, ChangedGeometryOrSettingsBakeAgain) {
    const CacheResult original = LoadOrBake(dir_, input_, settings_);
    ASSERT_TRUE(original.ok());
    BakeInput moved = input_;
    // The shapes stay the same and only their place changes: the floor's west edge goes from x =
    // -10 to -9. That alone must give another key, and so another path.
    for (glm::vec3& v : moved.vertices) v.x += 1.0f;
    const CacheResult after_move = LoadOrBake(dir_, moved, settings_);
    EXPECT_EQ(after_move.source, CacheSource::Baked);
    EXPECT_NE(after_move.path, original.path);
    EXPECT_NE(after_move.mesh.origin.x, original.mesh.origin.x);

    BakeSettings taller = settings_;
    taller.agent_height = 2.2f;
    EXPECT_EQ(LoadOrBake(dir_, input_, taller).source, CacheSource::Baked);
    // The first pair still loads after two further bakes, so files for different keys stay side by
    // side and don't replace each other.
    EXPECT_EQ(LoadOrBake(dir_, input_, settings_).source, CacheSource::Loaded);
}

TEST_F(NavMeshCacheTest, DamagedFilesAreRebuiltNeverTrusted) {
    const CacheResult good = LoadOrBake(dir_, input_, settings_);
    ASSERT_TRUE(good.ok());
    const std::vector<std::uint8_t> bytes = SerializeNavMesh(good.mesh);

    NavMeshData other = good.mesh;
    other.key ^= 1;  // a valid file made for other input, under this input's name
    std::vector<std::uint8_t> garbled = bytes;
    garbled[garbled.size() / 3] ^= 0xff;
    // Damage inside a tile, under a checksum made to match: only the tile checks can tell.
    // Sections: 0 vertices, 1 polygons, 2 links, 3 detail meshes, 4 detail vertices, 5 detail triangles.
    auto section_at = [](const dtMeshHeader& h, int section) {
        // The conditions add up: section 3 skips the header, the vertices, the polygons and the
        // links. Each block is rounded up to 4 bytes, and a vertex takes 12, three floats. The
        // counts come from the header passed in, so it must be the tile's intact one.
        std::size_t at = std::size_t(dtAlign4(sizeof(dtMeshHeader)));
        if (section >= 1) at += std::size_t(dtAlign4(12 * h.vertCount));
        if (section >= 2) at += std::size_t(dtAlign4(int(sizeof(dtPoly)) * h.polyCount));
        if (section >= 3) at += std::size_t(dtAlign4(int(sizeof(dtLink)) * h.maxLinkCount));
        if (section >= 4) at += std::size_t(dtAlign4(int(sizeof(dtPolyDetail)) * h.detailMeshCount));
        if (section >= 5) at += std::size_t(dtAlign4(12 * h.detailVertCount));
        return at;
    };
    // Patches the first element of a section in tile 0 of a copy, so good.mesh stays whole for the
    // later cases. Serializing again gives the altered bytes a fresh checksum. The header is
    // copied out with memcpy because the tile is only a byte buffer.
    auto forged = [&](int section, std::size_t field_offset, std::vector<std::uint8_t> value) {
        NavMeshData m = good.mesh;
        dtMeshHeader h;
        std::memcpy(&h, m.tiles[0].data.data(), sizeof h);
        std::memcpy(m.tiles[0].data.data() + section_at(h, section) + field_offset, value.data(), value.size());
        return SerializeNavMesh(m);
    };
    // Every detail triangle of the tile loses its boundary-edge flags (Detour then finds no edge
    // to snap a point to and reads through a null pointer).
    auto no_boundary_edges = [&] {
        NavMeshData m = good.mesh;
        dtMeshHeader h;
        std::memcpy(&h, m.tiles[0].data.data(), sizeof h);
        const std::size_t at = section_at(h, 5);
        // A detail triangle takes 4 bytes, three vertex indices and then the edge flags, so the
        // flags of triangle 2 are byte 11 of the section.
        for (int t = 0; t < h.detailTriCount; ++t) m.tiles[0].data[at + std::size_t(4 * t + 3)] = 0;
        return SerializeNavMesh(m);
    };
    // The change is applied to a copy of the header that is then written back over tile 0. With
    // the default tile_size of 0 the grid stays as baked; a positive one also resizes the grid's
    // slots.
    auto with_header = [&](auto change, float tile_size = 0) {
        NavMeshData m = good.mesh;
        if (tile_size > 0) {
            m.tile_width = m.tile_height = tile_size;
            m.tiles.resize(1);  // the first tile alone fills its huge slot
        }
        dtMeshHeader h;
        std::memcpy(&h, m.tiles[0].data.data(), sizeof h);
        change(h);
        std::memcpy(m.tiles[0].data.data(), &h, sizeof h);
        return SerializeNavMesh(m);
    };
    const std::vector<std::uint8_t> far_away = {0, 0, 0x7f, 0x7f};  // a huge float
    NavMeshData no_tiles = good.mesh;
    no_tiles.tiles.clear();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> contents;
        const char* says;
    };
    // The last member is a piece of the expected warning, so a case passes only if the intended
    // check refused the file. The forged values lie far out of range: vertex index 0xffff, or a
    // count of 0xee = 238 where a Detour polygon holds at most 6. Neighbour 0x7000 leaves Detour's
    // external-link bit 0x8000 clear, so it is looked up as a polygon of the same tile.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"truncated", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 100), "checksum"},
        {"garbled", garbled, "checksum"},
        {"not a navmesh", std::vector<std::uint8_t>(64, 'x'), "magic"},
        {"other input", SerializeNavMesh(other), "other input"},
        {"no tiles", SerializeNavMesh(no_tiles), "no tiles"},
        {"polygon vertex index", forged(1, offsetof(dtPoly, verts), {0xff, 0xff}), "missing vertex"},
        {"polygon neighbour", forged(1, offsetof(dtPoly, neis), {0x00, 0x70}), "missing neighbour"},
        {"polygon vertex count", forged(1, offsetof(dtPoly, vertCount), {0xee}), "vertex count"},
        {"vertex position", forged(0, 0, far_away), "outside its bounds"},
        {"detail mesh base", forged(3, offsetof(dtPolyDetail, triBase), {0xff, 0xff, 0xff, 0x00}), "detail mesh"},
        {"tile bounds", with_header([](dtMeshHeader& h) { h.bmin[0] = h.bmax[0] + 1.0f; }), "not a box"},
        // A grid of huge tiles: squared distances inside one overflow, and Detour then finds no
        // nearest edge either.
        {"tile far out", with_header([](dtMeshHeader& h) { h.bmax[0] = h.bmax[2] = 1.0e30f; }, 1.0e30f),
         "too far from the origin"},
        {"detail triangles off the boundary", no_boundary_edges(), "no edge on its polygon's boundary"},
    };
    for (const Case& c : cases) {
        Overwrite(good.path, c.contents);
        LogCapture log;
        const CacheResult result = LoadOrBake(dir_, input_, settings_);
        ASSERT_TRUE(result.ok()) << c.name;
        EXPECT_EQ(result.source, CacheSource::Baked) << c.name;
        // The new bake must equal the first one exactly, which also requires baking to be
        // deterministic.
        EXPECT_EQ(result.mesh, good.mesh) << c.name;
        const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find(good.path.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << c.name << ": " << warnings[0];
        // The rebuilt file is sound again.
        EXPECT_EQ(LoadOrBake(dir_, input_, settings_).source, CacheSource::Loaded) << c.name;
    }
}

TEST_F(NavMeshCacheTest, UnwritableCacheStillGivesAMesh) {
    fs::create_directories(dir_);
    // A regular file stands where a parent directory is needed, so creating the cache directory
    // fails whatever rights the user running the test has.
    const fs::path blocked = dir_ / "file-not-dir";
    Overwrite(blocked, {1, 2, 3});
    LogCapture log;
    const CacheResult result = LoadOrBake(blocked / "cache", input_, settings_);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.source, CacheSource::Baked);
    EXPECT_FALSE(result.mesh.tiles.empty());
    EXPECT_EQ(log.Count("navmesh cache not written"), 1u);
}

TEST_F(NavMeshCacheTest, BadInputIsAnErrorAndWritesNothing) {
    BakeInput broken = input_;
    // The scene has 4 floor, 20 box and 4 platform vertices, so valid indices run from 0 to 27.
    broken.indices[0] = 12345;
    const CacheResult result = LoadOrBake(dir_, broken, settings_);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("refers to vertex 12345"), std::string::npos) << result.error;
    EXPECT_FALSE(fs::exists(result.path));
}

}  // namespace
}  // namespace st::nav
