/*
 * Checks how a list of UI quads becomes vertices, indices and draw batches on the CPU, with no
 * renderer involved. Small makers build solid, glyph and picture quads, and a predicate answers
 * which image ids exist, so a case is just quads in and batches out. One UiBatches is rebuilt for
 * each row of the case table, so anything left over from an earlier Build would fail a later row.
 */
#include "engine/render/ui_batches.h"

#include <gtest/gtest.h>

#include <limits>

namespace st::render {
namespace {

UiQuad Solid(float x) {
    UiQuad q;
    q.rect = {x, 0, 10, 10};
    return q;
}
UiQuad Glyph(float x) {
    UiQuad q = Solid(x);
    q.texture = UiTexture::GlyphAtlas;
    return q;
}
UiQuad Picture(float x, ImageId id) {
    UiQuad q = Solid(x);
    q.texture = UiTexture::Image;
    q.image = id;
    return q;
}

// Ids 1 and 2 are the only ones that count as loaded; the 7, 8 and 9 used in the tests play
// missing images.
bool Exists(ImageId id) { return id == 1 || id == 2; }

struct BatchCase {
    const char* name;
    std::vector<UiQuad> quads;
    std::vector<UiBatch> expected;
    std::uint32_t skipped;
};

TEST(RenderUiBatches, BatchesBreakOnlyWhereTheImageChanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    UiQuad not_finite = Solid(0);
    not_finite.rect.width = nan;
    // A batch is a run of neighbouring quads, so going back to image 1 after image 2 opens a third
    // batch instead of rejoining the first, which would change the drawing order. first_quad
    // counts kept quads: with the missing picture and the NaN rect dropped, the other two form {0,
    // 2, 2}.
    const BatchCase cases[] = {
        {"solid and glyphs share one batch", {Solid(0), Glyph(1), Solid(2)}, {{0, 3, kNoImage}}, 0},
        {"solid quads join an image batch", {Solid(0), Picture(1, 1), Glyph(2), Picture(3, 1)}, {{0, 4, 1}}, 0},
        {"a new image starts a batch", {Picture(0, 1), Solid(1), Picture(2, 2), Picture(3, 1)},
         {{0, 2, 1}, {2, 1, 2}, {3, 1, 1}}, 0},
        {"missing images and bad rects are left out", {Picture(0, 9), Solid(1), not_finite, Picture(2, 2)},
         {{0, 2, 2}}, 2},
        {"nothing to draw", {}, {}, 0},
    };
    UiBatches batches;
    for (const BatchCase& c : cases) {
        batches.Build(c.quads, Exists);
        ASSERT_EQ(batches.batches().size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(batches.batches()[i].first_quad, c.expected[i].first_quad) << c.name << " batch " << i;
            EXPECT_EQ(batches.batches()[i].quad_count, c.expected[i].quad_count) << c.name << " batch " << i;
            EXPECT_EQ(batches.batches()[i].image, c.expected[i].image) << c.name << " batch " << i;
        }
        EXPECT_EQ(batches.skipped(), c.skipped) << c.name;
        EXPECT_EQ(batches.indices().size(), batches.quad_count() * 6u) << c.name;
    }
}

TEST(RenderUiBatches, VerticesSpanTheRectWithItsUvsInOrder) {
    UiQuad q = Glyph(0);
    q.rect = {10, 20, 30, 40};
    q.uv = {0.25f, 0.5f, 0.75f, 1.0f};
    q.color = {1, 0, 0, 0.5f};
    UiBatches batches;
    batches.Build(std::vector<UiQuad>{Solid(0), q}, Exists);
    ASSERT_EQ(batches.vertices().size(), 8u);
    // Each quad owns four vertices, so the second quad starts at index 4. Corner 2 is opposite
    // corner 0: 10 + 30 = 40 and 20 + 40 = 60.
    const UiVertex* v = &batches.vertices()[4];
    EXPECT_EQ(v[0].position, glm::vec2(10, 20));
    EXPECT_EQ(v[2].position, glm::vec2(40, 60));
    EXPECT_EQ(v[0].uv, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(v[2].uv, glm::vec2(0.75f, 1.0f));
    EXPECT_EQ(v[1].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(v[3].mode, 1.0f);
    EXPECT_EQ(batches.vertices()[0].mode, 0.0f);
    // The second quad's indices point at its own vertices.
    EXPECT_EQ(batches.indices()[6], 4u);
    // Six indices per quad put the second quad's last one at 11; it names vertex 4 + 3 = 7.
    EXPECT_EQ(batches.indices()[11], 7u);
}

TEST(RenderUiBatches, ReportsEachMissingImageOnce) {
    UiBatches batches;
    batches.Build(std::vector<UiQuad>{Picture(0, 7), Picture(1, 7), Picture(2, 8)}, Exists);
    EXPECT_EQ(batches.missing_images(), (std::vector<ImageId>{7, 8}));
    EXPECT_EQ(batches.skipped(), 3u);
    EXPECT_TRUE(batches.batches().empty());
}

}  // namespace
}  // namespace st::render
