#pragma once
// Textures the UI samples: the single-channel glyph atlas (one, owned by the font layer's
// bitmap and uploaded by dirty rect) and RGBA images registered by id. Requires a GL context.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "engine/render/render_frame.h"

namespace st::render {

struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class UiTextures {
public:
    UiTextures() = default;
    ~UiTextures();
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;

    bool Init(std::string* error);

    // `pixels` holds the whole atlas, size.x * size.y coverage bytes, rows top first. Only
    // `dirty` is sent, unless the size changed, which sends everything.
    bool UpdateGlyphAtlas(glm::ivec2 size, std::span<const std::uint8_t> pixels, IntRect dirty, std::string* error);
    GLuint glyph_atlas() const { return atlas_; }
    glm::ivec2 glyph_atlas_size() const { return atlas_size_; }

    // RGBA8 pixels, rows top first, not premultiplied. CreateImage returns kNoImage on error.
    ImageId CreateImage(glm::ivec2 size, std::span<const std::uint8_t> rgba, std::string* error);
    bool UpdateImage(ImageId id, glm::ivec2 size, std::span<const std::uint8_t> rgba, std::string* error);
    bool DestroyImage(ImageId id);
    bool HasImage(ImageId id) const { return images_.count(id) != 0; }
    GLuint ImageTexture(ImageId id) const;
    glm::ivec2 ImageSize(ImageId id) const;

private:
    struct Image {
        GLuint texture = 0;
        glm::ivec2 size{0, 0};
    };
    bool CheckSize(glm::ivec2 size, std::size_t bytes, int channels, const char* what, std::string* error) const;

    GLuint atlas_ = 0;
    glm::ivec2 atlas_size_{0, 0};
    std::unordered_map<ImageId, Image> images_;
    ImageId next_image_ = 1;
    int max_texture_size_ = 0;
};

}  // namespace st::render
