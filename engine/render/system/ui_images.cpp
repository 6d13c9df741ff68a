/*
 * Turns a picture name into a renderer image in three steps: the name becomes a path under the
 * images directory, the file there is decoded to RGBA pixels, and the renderer makes an image of
 * them. Each step hands on an optional or an id, so the first failure stops the chain and its text
 * ends up in one warning. The cache remembers the outcome per name, good or bad, until it is
 * released.
 */
#include "engine/render/system/ui_images.h"

#include <stb_image.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace st {

// The checks run on the name alone and never touch the disk; whether the file exists shows only
// when it is loaded.
std::optional<std::string> UiImagePath(const std::string& images_dir, std::string_view name, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error != nullptr) *error = "image \"" + std::string(name) + "\": " + why;
        return std::nullopt;
    };
    if (name.empty()) return fail("no name");
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return fail("the name holds a backslash or NUL");
    }
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || relative.has_root_name()) return fail("absolute paths are not allowed");
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : relative) {
        if (part == "..") return fail("\"..\" is not allowed");
    }
    std::filesystem::path path = std::filesystem::path(images_dir) / relative;
    if (!relative.has_extension()) path += ".png";
    return path.string();
}

std::optional<render::Image> LoadUiImage(const std::string& path, std::string* error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument forces four channels, whatever the file holds; `channels` only receives
    // the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        if (error != nullptr) *error = "cannot read " + path + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    render::Image image;
    image.size = {width, height};
    // Widening before multiplying keeps the product out of int range limits; a 2x3 picture copies
    // 24 bytes.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

render::ImageId UiImageCache::Find(render::Renderer& renderer, const std::string& name) {
    const auto known = images_.find(name);
    if (known != images_.end()) return known->second;
    std::string error;
    render::ImageId id = render::kNoImage;
    if (const std::optional<std::string> path = UiImagePath(images_dir_, name, &error)) {
        if (const std::optional<render::Image> image = LoadUiImage(*path, &error)) {
            id = renderer.CreateImage(image->size, image->rgba, &error);
        }
    }
    // `error` holds the text of whichever step failed.
    if (id == render::kNoImage) Log::Warning("ui: " + error + "; drawn as a plain rectangle");
    // Failures are stored too, so a bad name costs one disk read and one warning, not one per
    // lookup.
    images_.emplace(name, id);
    return id;
}

void UiImageCache::Release(render::Renderer& renderer) {
    for (const auto& [name, id] : images_) {
        if (id != render::kNoImage) renderer.DestroyImage(id);
    }
    // Forgetting the ids lets a later Find load every name afresh, including those that failed.
    images_.clear();
}

}  // namespace st
