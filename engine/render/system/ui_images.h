#pragma once
// Pictures of UI images: the Image widget's `sprite` names a file under the asset root's
// images/ directory ("icons/heart" is images/icons/heart.png; a name with an extension is
// taken as it is). Names that would leave that directory are refused. A picture that cannot
// be read is reported once and its quads draw as plain rectangles of their colour.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/image.h"
#include "engine/render/render_frame.h"

namespace st::render {
class Renderer;
}

namespace st {

// The file for a picture name, or nullopt with *error.
std::optional<std::string> UiImagePath(const std::string& images_dir, std::string_view name, std::string* error);
// Decodes a PNG (or JPEG, BMP, TGA) into RGBA8; nullopt with *error naming the file.
std::optional<render::Image> LoadUiImage(const std::string& path, std::string* error);

class UiImageCache {
public:
    explicit UiImageCache(std::string images_dir) : images_dir_(std::move(images_dir)) {}

    // The renderer's image for the name, read on first use; kNoImage when it cannot be.
    render::ImageId Find(render::Renderer& renderer, const std::string& name);
    // Destroys every image made in `renderer` (before the renderer goes).
    void Release(render::Renderer& renderer);

private:
    std::string images_dir_;
    std::unordered_map<std::string, render::ImageId> images_;  // kNoImage for names that failed
};

}  // namespace st
