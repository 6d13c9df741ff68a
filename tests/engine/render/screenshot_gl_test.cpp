// Screenshots: the frame read back and written as PNG decodes to the same picture.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/screenshot.h"
#include "tests/engine/render/gl_fixture.h"

namespace st::render::testing {
namespace {

class RenderScreenshotGl : public GlTest {};

TEST_F(RenderScreenshotGl, PngDecodesToTheFrameWithItsSize) {
    RenderFrame frame = FlatFrame();
    frame.clear_color = {0, 0, 0.5f, 1};
    frame.meshes.push_back(Instance(MeshKind::Sphere, {0, 0, 0}, glm::vec3{3}, {1, 1, 0, 1}));
    UiQuad marker;
    marker.rect = {0, 0, 16, 8};  // top-left: catches a picture stored upside down
    marker.color = {1, 0, 0, 1};
    frame.ui.push_back(marker);
    renderer()->Render(frame);
    const Image image = renderer()->ReadPixels();

    const std::filesystem::path path = std::filesystem::path(ST_BINARY_DIR) / "render_screenshot_test.png";
    // Removes the picture of an earlier run, so a write that produced no file can't pass by
    // decoding the old one.
    std::filesystem::remove(path);
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), image, &error)) << error;

    int width = 0;
    int height = 0;
    int channels = 0;
    // Asks for four channels whatever the file holds, which is why the lookup below can step by 4
    // bytes per pixel.
    stbi_uc* decoded = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, kTargetSize.x);
    EXPECT_EQ(height, kTargetSize.y);
    const auto pixel = [&](int x, int y) {
        const stbi_uc* p = decoded + (y * width + x) * 4;
        return glm::u8vec4{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(ColorNear(pixel(2, 2), {255, 0, 0}));
    EXPECT_TRUE(ColorNear(pixel(kTargetSize.x / 2, kTargetSize.y / 2), {255, 255, 0}));
    // Near the bottom left, clear of both the marker and the sphere. In an upside-down picture the
    // red marker would be here. Blue 0.5 is stored as about 128.
    EXPECT_TRUE(ColorNear(pixel(2, kTargetSize.y - 3), {0, 0, 128}));
    EXPECT_EQ(pixel(2, kTargetSize.y - 3).a, 255);
    // PNG is lossless, so the pixels must match exactly. Both loops stop at the first difference,
    // which gives one failure instead of one per pixel.
    bool same = true;
    for (int y = 0; y < height && same; ++y) {
        for (int x = 0; x < width && same; ++x) same = pixel(x, y) == image.At(x, y);
    }
    EXPECT_TRUE(same) << "the decoded PNG differs from the frame read back";
    // The pixel lambda reads this buffer, so it is freed only after the last lookup.
    stbi_image_free(decoded);
}

}  // namespace
}  // namespace st::render::testing
