// The UI pass: quads land on their pixel rects in order, textured from images and the glyph
// atlas; bad textures are refused with a reason.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/render/gl_fixture.h"

namespace st::render::testing {
namespace {

// Adds nothing to the shared GL fixture, which supplies the renderer; the class exists to give
// these tests their own suite name.
class RenderUiGl : public GlTest {};

UiQuad Quad(PixelRect rect, Color color, UiTexture texture = UiTexture::None, ImageId image = kNoImage) {
    UiQuad q;
    q.rect = rect;
    q.color = color;
    q.texture = texture;
    q.image = image;
    return q;
}

TEST_F(RenderUiGl, QuadLandsOnItsPixelRect) {
    // The list includes a rect touching the top left edge of the target and one of a single pixel,
    // where all four corners checked are the same pixel.
    const PixelRect rects[] = {{40, 30, 50, 20}, {0, 0, 8, 8}, {300, 200, 20, 40}, {123, 77, 1, 1}};
    for (const PixelRect& r : rects) {
        RenderFrame frame = FlatFrame();
        frame.ui.push_back(Quad(r, {1, 0, 1, 1}));
        renderer()->Render(frame);
        const Image image = renderer()->ReadPixels();
        const int x0 = int(r.x);
        const int y0 = int(r.y);
        // The last covered pixel is one less than the far edge: {40, 30, 50, 20} fills x 40 to 89
        // and y 30 to 49, so pixels 39 and 90 beside it must stay black.
        const int x1 = int(r.x + r.width) - 1;
        const int y1 = int(r.y + r.height) - 1;
        for (glm::ivec2 inside : {glm::ivec2{x0, y0}, glm::ivec2{x1, y0}, glm::ivec2{x0, y1}, glm::ivec2{x1, y1}}) {
            EXPECT_TRUE(ColorNear(image.At(inside.x, inside.y), {255, 0, 255})) << "corner " << inside.x << "," << inside.y;
        }
        for (glm::ivec2 outside : {glm::ivec2{x0 - 1, y0}, glm::ivec2{x1 + 1, y0}, glm::ivec2{x0, y0 - 1}, glm::ivec2{x0, y1 + 1}}) {
            // A rect on the edge has neighbours outside the picture, such as x = -1 for {0, 0, 8,
            // 8}; these cannot be read and are passed over.
            if (outside.x < 0 || outside.y < 0 || outside.x >= kTargetSize.x || outside.y >= kTargetSize.y) continue;
            EXPECT_TRUE(ColorNear(image.At(outside.x, outside.y), {0, 0, 0})) << "outside " << outside.x << "," << outside.y;
        }
    }
}

TEST_F(RenderUiGl, LaterQuadsBlendOverEarlierOnesAndOverTheScene) {
    RenderFrame frame = FlatFrame();
    frame.meshes.push_back(Instance(MeshKind::Box, {0, 0, 9}, glm::vec3{1}, {0, 0, 1, 1}));  // fills the view
    frame.ui.push_back(Quad({10, 10, 40, 40}, {1, 0, 0, 1}));
    frame.ui.push_back(Quad({30, 10, 40, 40}, {0, 1, 0, 0.5f}));
    renderer()->Render(frame);
    const Image image = renderer()->ReadPixels();
    EXPECT_TRUE(ColorNear(image.At(20, 20), {255, 0, 0}));
    // The quads overlap from x = 30 to 49. Half-transparent green over red gives 0.5 * 255, about
    // 128, in both channels; at x = 60 the same green lies over the blue box instead. The
    // tolerance of 3 leaves room for rounding.
    EXPECT_TRUE(ColorNear(image.At(40, 20), {128, 128, 0}, 3));
    EXPECT_TRUE(ColorNear(image.At(60, 20), {0, 128, 128}, 3));
    EXPECT_TRUE(ColorNear(image.At(200, 200), {0, 0, 255}));
}

TEST_F(RenderUiGl, ImageQuadShowsTheImageTintedByItsColour) {
    // 2x2: red, green / blue, white (rows top first).
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string error;
    const ImageId id = renderer()->CreateImage({2, 2}, pixels, &error);
    ASSERT_NE(id, kNoImage) << error;
    RenderFrame frame = FlatFrame();
    // Each texel covers 20 pixels here. Pixel 102 samples at 2.5 / 20 = 0.125 texels, before the
    // first texel's centre at 0.5, and pixel 137 at 1.875, past the second centre at 1.5, so
    // neither blends with a neighbour.
    frame.ui.push_back(Quad({100, 100, 40, 40}, {1, 1, 1, 1}, UiTexture::Image, id));
    frame.ui.push_back(Quad({200, 100, 40, 40}, {1, 1, 1, 0.5f}, UiTexture::Image, id));
    renderer()->Render(frame);
    Image image = renderer()->ReadPixels();
    // Near the corners filtering meets only the clamped edge texel, so the colour is exact.
    EXPECT_TRUE(ColorNear(image.At(102, 102), {255, 0, 0}));
    EXPECT_TRUE(ColorNear(image.At(137, 102), {0, 255, 0}));
    EXPECT_TRUE(ColorNear(image.At(102, 137), {0, 0, 255}));
    EXPECT_TRUE(ColorNear(image.At(137, 137), {255, 255, 255}));
    // This pixel belongs to the second quad, whose tint has alpha 0.5: white over the black
    // background comes out at half brightness.
    EXPECT_TRUE(ColorNear(image.At(237, 137), {128, 128, 128}, 3));

    // Replacing the pixels changes what the same id shows; destroying it stops the quad.
    const std::vector<std::uint8_t> yellow = {255, 255, 0, 255};
    // The replacement may differ in size: the 2x2 image becomes 1x1 under the same id, and the
    // unchanged frame shows it on the next render.
    ASSERT_TRUE(renderer()->UpdateImage(id, {1, 1}, yellow, &error)) << error;
    renderer()->Render(frame);
    image = renderer()->ReadPixels();
    EXPECT_TRUE(ColorNear(image.At(110, 130), {255, 255, 0}));
    EXPECT_TRUE(renderer()->DestroyImage(id));
    // The id is already gone, so a second destroy reports false instead of succeeding again.
    EXPECT_FALSE(renderer()->DestroyImage(id));
    st::LogCapture log;
    // The frame still holds two quads naming the destroyed id. Both count as skipped, yet the log
    // mentions the image once. The capture has to exist before this render to see that message.
    const FrameStats stats = renderer()->Render(frame);
    EXPECT_EQ(stats.ui_quads_skipped, 2u);
    EXPECT_EQ(log.Count("names image " + std::to_string(id)), 1u);
    image = renderer()->ReadPixels();
    EXPECT_TRUE(ColorNear(image.At(110, 130), {0, 0, 0}));
}

TEST_F(RenderUiGl, GlyphAtlasUploadsOnlyItsDirtyRect) {
    const glm::ivec2 size{16, 8};
    // The atlas holds one coverage byte per texel, 128 in all, unlike images with their four bytes
    // per pixel.
    std::vector<std::uint8_t> atlas(16 * 8, 0);
    std::string error;
    // The first upload covers the full rect, so every texel starts at a known zero before the
    // partial update.
    ASSERT_TRUE(renderer()->UpdateGlyphAtlas(size, atlas, {0, 0, 16, 8}, &error)) << error;
    // The whole bitmap turns opaque, but only its right half is declared changed.
    std::fill(atlas.begin(), atlas.end(), 255);
    ASSERT_TRUE(renderer()->UpdateGlyphAtlas(size, atlas, {8, 2, 8, 4}, &error)) << error;

    RenderFrame frame = FlatFrame();
    frame.ui.push_back(Quad({0, 0, 160, 80}, {1, 1, 0, 1}, UiTexture::GlyphAtlas));  // 10 pixels per texel
    renderer()->Render(frame);
    const Image image = renderer()->ReadPixels();
    // At 10 pixels per texel, pixel (40, 40) reads texel (4, 4), outside the declared rect. Pixel
    // (120, 40) reads texel (12, 4), inside its columns 8 to 15 and rows 2 to 5, and (120, 5)
    // reads row 0, above it.
    EXPECT_TRUE(ColorNear(image.At(40, 40), {0, 0, 0}));      // left half: still empty
    EXPECT_TRUE(ColorNear(image.At(120, 40), {255, 255, 0}));  // dirty rect: glyph coverage
    EXPECT_TRUE(ColorNear(image.At(120, 5), {0, 0, 0}));      // right half above the dirty rect

    // A glyph quad reads its own cell through its UVs.
    frame.ui = {Quad({200, 100, 20, 20}, {1, 1, 1, 1}, UiTexture::GlyphAtlas)};
    // Columns 12 to 14 and rows 3 to 5 lie well inside the uploaded rect, so filtering at the
    // quad's middle does not reach the empty texels.
    frame.ui[0].uv = {12.0f / 16, 3.0f / 8, 14.0f / 16, 5.0f / 8};
    renderer()->Render(frame);
    EXPECT_TRUE(ColorNear(renderer()->ReadPixels().At(210, 110), {255, 255, 255}));
}

TEST_F(RenderUiGl, BadTexturesAreRefusedWithAReason) {
    std::string error;
    const std::vector<std::uint8_t> few(10, 0);
    // A 4x4 RGBA image takes 4 * 4 * 4 = 64 bytes, and the message must give both the needed and
    // the received count.
    EXPECT_EQ(renderer()->CreateImage({4, 4}, few, &error), kNoImage);
    EXPECT_NE(error.find("needs 64 bytes, got 10"), std::string::npos) << error;
    EXPECT_EQ(renderer()->CreateImage({0, 4}, few, &error), kNoImage);
    EXPECT_NE(error.find("0x4"), std::string::npos) << error;
    EXPECT_FALSE(renderer()->UpdateImage(987654, {1, 1}, few, &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;

    const std::vector<std::uint8_t> atlas(32 * 32, 0);
    ASSERT_TRUE(renderer()->UpdateGlyphAtlas({32, 32}, atlas, {0, 0, 32, 32}, &error)) << error;
    // Each rect breaks the bounds in its own way: 30 + 4 = 34 passes the right edge, x is
    // negative, the width is negative, and 31 + 2 = 33 passes the bottom edge.
    const IntRect outside[] = {{30, 0, 4, 4}, {-1, 0, 2, 2}, {0, 0, -3, 2}, {0, 31, 1, 2}};
    for (const IntRect& r : outside) {
        // Clearing the text makes each refusal write its own message; otherwise the one from the
        // previous rect would satisfy the check.
        error.clear();
        EXPECT_FALSE(renderer()->UpdateGlyphAtlas({32, 32}, atlas, r, &error));
        EXPECT_NE(error.find("not inside the atlas"), std::string::npos) << error;
    }
    // A 64x64 atlas needs 4096 bytes and the bitmap has 1024, so the call must fail although the
    // rect matches the declared size.
    EXPECT_FALSE(renderer()->UpdateGlyphAtlas({64, 64}, atlas, {0, 0, 64, 64}, &error)) << "too few bytes";
}

TEST_F(RenderUiGl, DifferentImagesSplitTheBatch) {
    const std::vector<std::uint8_t> white = {255, 255, 255, 255};
    const ImageId a = renderer()->CreateImage({1, 1}, white);
    const ImageId b = renderer()->CreateImage({1, 1}, white);
    ASSERT_NE(a, kNoImage);
    ASSERT_NE(b, kNoImage);
    // Equal pixels do not make equal ids; without two distinct ids the frame below would have
    // nothing to split on.
    EXPECT_NE(a, b);
    RenderFrame frame = FlatFrame();
    frame.ui = {Quad({0, 0, 5, 5}, {1, 1, 1, 1}), Quad({5, 0, 5, 5}, {1, 1, 1, 1}, UiTexture::Image, a),
                Quad({10, 0, 5, 5}, {1, 1, 1, 1}, UiTexture::GlyphAtlas),
                Quad({15, 0, 5, 5}, {1, 1, 1, 1}, UiTexture::Image, b)};
    // The solid quad and the glyph quad both join the batch of image a, and image b opens the
    // second, so four quads take two draw calls.
    EXPECT_EQ(renderer()->Render(frame).ui.draw_calls, 2u);
    renderer()->DestroyImage(a);
    renderer()->DestroyImage(b);
}

}  // namespace
}  // namespace st::render::testing
