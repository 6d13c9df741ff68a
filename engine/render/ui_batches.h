#pragma once
// Turns the frame's UI quads into vertices and draw batches, keeping their order. Solid and
// glyph quads join any batch; a batch ends only where a quad needs a different image. No GL.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/render_frame.h"

namespace st::render {

// One UI vertex as the UI vertex shader reads it.
struct UiVertex {
    glm::vec2 position{0.0f};  // pixels
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    float mode = 0.0f;  // 0 solid, 1 glyph atlas coverage, 2 image
    float depth = 0.0f; // window depth, UiQuad::depth
};

struct UiBatch {
    std::uint32_t first_quad = 0;  // into the built quads, four vertices and six indices each
    std::uint32_t quad_count = 0;
    ImageId image = kNoImage;  // bound for the batch; kNoImage when none of its quads needs one
};

class UiBatches {
public:
    using ImageExists = std::function<bool(ImageId)>;

    // Quads naming an image that does not exist, or with a rect that is not finite, are left out
    // and reported through skipped() and missing_images().
    void Build(std::span<const UiQuad> quads, const ImageExists& image_exists);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    std::uint32_t quad_count() const { return static_cast<std::uint32_t>(vertices_.size() / 4); }
    std::uint32_t skipped() const { return skipped_; }
    const std::vector<ImageId>& missing_images() const { return missing_images_; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiBatch> batches_;
    std::vector<ImageId> missing_images_;
    std::uint32_t skipped_ = 0;
};

}  // namespace st::render
