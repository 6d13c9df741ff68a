#pragma once
// The UI's glyph atlas is a list of square pages; the renderer samples one atlas texture. The
// pages are stacked top to bottom into that texture: page p occupies rows [p * size, (p + 1) *
// size). Only what changed since the last upload is sent: the dirty rectangles of the pages,
// or everything when pages were added or the atlas was cleared.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/render_frame.h"
#include "engine/render/ui_textures.h"
#include "engine/ui/text/glyph_atlas.h"

namespace st {

class StackedGlyphAtlas {
public:
    struct Upload {
        glm::ivec2 size{0, 0};
        std::span<const std::uint8_t> pixels;  // the whole stacked bitmap
        render::IntRect dirty;                 // what changed
    };

    // What to send to the renderer now, or nullopt when nothing changed. Clears the atlas
    // pages' dirty marks: call once per frame, after every text of the frame was laid out.
    std::optional<Upload> Collect(GlyphAtlas& atlas);

    // A glyph quad's texture rect on page `page` in the stacked texture.
    render::UvRect Map(std::uint16_t page, float u0, float v0, float u1, float v1) const;
    std::size_t page_count() const { return page_count_; }

private:
    std::vector<std::uint8_t> pixels_;
    int page_size_ = 0;
    std::size_t page_count_ = 0;
    std::uint64_t generation_ = 0;
    bool synced_ = false;
};

}  // namespace st
