// Picture names of UI images: where they are looked for, which are refused, and reading them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/screenshot.h"
#include "engine/render/system/ui_images.h"

namespace st {
namespace {

TEST(UiImages, NamesResolveInsideTheImagesDirectoryOnly) {
    // A name without an extension gains .png, while photo.jpg keeps its own. Empty names, absolute
    // paths, backslashes and any climb through `..` are refused, even when the climb starts inside
    // a subfolder.
    const struct {
        const char* name;
        const char* path;  // nullptr: refused
    } cases[] = {
        {"heart", "/a/images/heart.png"},
        {"icons/heart", "/a/images/icons/heart.png"},
        {"photo.jpg", "/a/images/photo.jpg"},
        {"", nullptr},
        {"../settings", nullptr},
        {"icons/../../x", nullptr},
        {"/etc/passwd", nullptr},
        {"a\\b", nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<std::string> path = UiImagePath("/a/images", c.name, &error);
        if (c.path == nullptr) {
            EXPECT_FALSE(path.has_value()) << c.name;
            // A refusal must also explain itself: the message has to contain the word image
            // followed by an opening quote.
            EXPECT_NE(error.find("image \""), std::string::npos) << error;
        } else {
            ASSERT_TRUE(path.has_value()) << c.name << ": " << error;
            EXPECT_EQ(*path, c.path);
        }
    }
}

TEST(UiImages, PicturesReadBackAsRgbaAndMissingFilesAreNamed) {
    const std::filesystem::path dir = std::filesystem::path(ST_BINARY_DIR) / "ui_images_test";
    std::filesystem::create_directories(dir);
    render::Image image;
    image.size = {3, 2};
    // Six different colours at four bytes each make the 24 bytes of a 3x2 picture, so swapped
    // rows, columns or channels would show up. PNG is lossless, which allows an exact comparison
    // after reading back.
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255, 8, 8, 8, 255, 7, 7, 7, 255};
    std::string error;
    ASSERT_TRUE(render::WritePng((dir / "tiny.png").string(), image, &error)) << error;
    const std::optional<render::Image> back = LoadUiImage((dir / "tiny.png").string(), &error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->size, image.size);
    EXPECT_EQ(back->rgba, image.rgba);

    // A file that is not there yields an empty result, and the message must carry its name.
    EXPECT_FALSE(LoadUiImage((dir / "none.png").string(), &error).has_value());
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace st
