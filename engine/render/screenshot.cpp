/*
 * Copies the back buffer into an RGBA picture whose first row is the top one, and writes such a
 * picture out as a PNG. ReadBackBuffer needs a current GL context and leaves framebuffer 0 bound
 * for reading. WritePng checks the picture, encodes it into memory and only then opens the file;
 * its failures go through Fail, which fills in the message if the caller gave a place for it.
 */
#include "engine/render/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace st::render {
namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error != nullptr) *error = what;
    return false;
}

// stb_image_write may deliver the encoded file in several pieces, so each call appends to the
// vector that context points at.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Image ReadBackBuffer(glm::ivec2 size) {
    Image image;
    if (size.x <= 0 || size.y <= 0) return image;
    image.size = size;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // The vector holds rows of exactly size.x * 4 bytes; a pack alignment of 8 would pad rows of
    // odd width and write past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    image.rgba.resize(bottom_up.size());
    for (int y = 0; y < size.y; ++y) {
        // OpenGL delivers the bottom row first: with size.y = 3, y = 0 copies row 2 and y = 2
        // copies row 0.
        const std::size_t from = static_cast<std::size_t>(size.y - 1 - y) * row;
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row, bottom_up.data() + from, row);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    if (image.empty()) return Fail(error, "no picture to write to " + path);
    const std::size_t needed = static_cast<std::size_t>(image.size.x) * static_cast<std::size_t>(image.size.y) * 4;
    if (image.rgba.size() < needed) return Fail(error, "picture for " + path + " is missing pixels");
    // Encode in memory first, so a failed encode leaves no half-written file behind.
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(AppendBytes, &png, image.size.x, image.size.y, 4, image.rgba.data(), image.size.x * 4) == 0) {
        return Fail(error, "cannot encode the PNG for " + path);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return Fail(error, "cannot open " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose flushes what is still buffered, so a full disk may show up only here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return Fail(error, "cannot write " + path);
    }
    return true;
}

}  // namespace st::render
