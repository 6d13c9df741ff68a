#pragma once
// An RGBA8 picture in memory, rows top first: what the frame read-back returns.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace st::render {

struct Image {
    glm::ivec2 size{0, 0};
    std::vector<std::uint8_t> rgba;  // size.x * size.y * 4 bytes

    bool empty() const { return size.x <= 0 || size.y <= 0; }
    // (0, 0) is the top-left pixel; outside the picture gives transparent black.
    glm::u8vec4 At(int x, int y) const {
        if (x < 0 || y < 0 || x >= size.x || y >= size.y) return glm::u8vec4{0};
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                               static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

}  // namespace st::render
