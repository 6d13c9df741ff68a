/*
 * Checks that WritePng returns false for a path in a directory that does not exist, for an empty
 * picture and for one with too few bytes, and that the empty picture leaves no file behind.
 */
#include "engine/render/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace st::render {
namespace {

TEST(RenderWritePng, UnwritablePathsAndEmptyPicturesAreErrors) {
    std::string error;
    const Image one{{1, 1}, {1, 2, 3, 255}};
    EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", one, &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
    EXPECT_FALSE(WritePng("empty.png", Image{}, &error));
    EXPECT_FALSE(std::filesystem::exists("empty.png"));
    // A 4x4 RGBA picture needs 64 bytes and gets three.
    const Image short_pixels{{4, 4}, {1, 2, 3}};
    EXPECT_FALSE(WritePng("short.png", short_pixels, &error));
    EXPECT_NE(error.find("missing pixels"), std::string::npos) << error;
}

}  // namespace
}  // namespace st::render
