/*
 * Owns the GL textures that UI quads sample: one single-channel glyph atlas and a table of RGBA
 * images keyed by id. Init has to run first, since it reads the size limit that each upload is
 * checked against and creates the atlas texture. Uploads check size and byte count before touching
 * GL, then set the unpacking state, send the pixels and unbind. Failures come back as false or
 * kNoImage, with a text if the caller gave a place for it.
 */
#include "engine/render/ui_textures.h"

namespace st::render {
namespace {

// Returns false so that a caller can report and leave in one statement.
bool Fail(std::string* error, const std::string& what) {
    if (error != nullptr) *error = what;
    return false;
}

std::string SizeText(glm::ivec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

// Leaves the new texture bound to GL_TEXTURE_2D, which the uploads after it rely on. The linear
// min filter is needed because GL's default expects mipmaps, and without them the texture would be
// incomplete.
GLuint NewTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Rows here are packed without padding. GL's default alignment of 4 would misread a
// one-byte-per-pixel atlas whose width is not a multiple of 4, such as 5.
void SetTightUnpacking() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

}  // namespace

UiTextures::~UiTextures() {
    glDeleteTextures(1, &atlas_);
    for (auto& [id, image] : images_) glDeleteTextures(1, &image.texture);
}

bool UiTextures::Init(std::string* error) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);
    if (max_texture_size_ <= 0) return Fail(error, "GL_MAX_TEXTURE_SIZE is not available");
    // An empty atlas until the font layer sends one, so glyph quads sample defined zeros.
    atlas_ = NewTexture();
    const std::uint8_t zero = 0;
    SetTightUnpacking();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &zero);
    atlas_size_ = {1, 1};
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Before Init the limit is 0, so every size is refused. More bytes than needed are accepted; the
// surplus is not read.
bool UiTextures::CheckSize(glm::ivec2 size, std::size_t bytes, int channels, const char* what,
                           std::string* error) const {
    if (size.x <= 0 || size.y <= 0 || size.x > max_texture_size_ || size.y > max_texture_size_) {
        return Fail(error, std::string(what) + " size " + SizeText(size) + " is outside 1.." +
                               std::to_string(max_texture_size_));
    }
    // A 300x200 image with 4 channels needs 240000 bytes. The sizes are known to be positive by
    // now, so the casts cannot wrap.
    const std::size_t needed = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) *
                               static_cast<std::size_t>(channels);
    if (bytes < needed) {
        return Fail(error, std::string(what) + " of " + SizeText(size) + " needs " + std::to_string(needed) +
                               " bytes, got " + std::to_string(bytes));
    }
    return true;
}

bool UiTextures::UpdateGlyphAtlas(glm::ivec2 size, std::span<const std::uint8_t> pixels, IntRect dirty,
                                  std::string* error) {
    if (!CheckSize(size, pixels.size(), 1, "glyph atlas", error)) return false;
    SetTightUnpacking();
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // A new size needs new storage, so the whole atlas is sent and `dirty` is not looked at.
    if (size != atlas_size_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        atlas_size_ = size;
        glBindTexture(GL_TEXTURE_2D, 0);
        return true;
    }
    // An empty rect means nothing changed and counts as success, wherever it lies.
    if (dirty.width == 0 || dirty.height == 0) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return true;
    }
    // The negative checks come first. Subtracting the width from the atlas size, rather than
    // adding it to x, then cannot overflow.
    if (dirty.x < 0 || dirty.y < 0 || dirty.width < 0 || dirty.height < 0 || dirty.x > size.x - dirty.width ||
        dirty.y > size.y - dirty.height) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return Fail(error, "glyph atlas dirty rect " + std::to_string(dirty.x) + "," + std::to_string(dirty.y) + " " +
                               std::to_string(dirty.width) + "x" + std::to_string(dirty.height) +
                               " is not inside the atlas of " + SizeText(size));
    }
    // `pixels` is the whole atlas, so GL is told the full row length and where the rect begins. In
    // an atlas 512 wide, a rect at 16,8 starts at byte 8 * 512 + 16 = 4112.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, size.x);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, dirty.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, dirty.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.width, dirty.height, GL_RED, GL_UNSIGNED_BYTE,
                    pixels.data());
    // Pixel store settings are context-wide; left as they are, they would shift the next upload
    // made by anyone else.
    SetTightUnpacking();
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// The id is taken only after the checks, so a refused image uses none up. Ids count upwards, and
// destroying an image does not hand its id back.
ImageId UiTextures::CreateImage(glm::ivec2 size, std::span<const std::uint8_t> rgba, std::string* error) {
    if (!CheckSize(size, rgba.size(), 4, "image", error)) return kNoImage;
    const ImageId id = next_image_++;
    Image image{NewTexture(), size};
    SetTightUnpacking();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    images_.emplace(id, image);
    return id;
}

// Storage is specified anew, so the size may change while id and texture name stay the same. A
// failed check leaves the old picture in place.
bool UiTextures::UpdateImage(ImageId id, glm::ivec2 size, std::span<const std::uint8_t> rgba, std::string* error) {
    auto it = images_.find(id);
    if (it == images_.end()) return Fail(error, "image " + std::to_string(id) + " does not exist");
    if (!CheckSize(size, rgba.size(), 4, "image", error)) return false;
    SetTightUnpacking();
    glBindTexture(GL_TEXTURE_2D, it->second.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    it->second.size = size;
    return true;
}

// False means the id was unknown, which includes a second call for the same image.
bool UiTextures::DestroyImage(ImageId id) {
    auto it = images_.find(id);
    if (it == images_.end()) return false;
    glDeleteTextures(1, &it->second.texture);
    images_.erase(it);
    return true;
}

// An unknown id gives 0, which a caller can bind to mean no texture.
GLuint UiTextures::ImageTexture(ImageId id) const {
    auto it = images_.find(id);
    return it != images_.end() ? it->second.texture : 0;
}

glm::ivec2 UiTextures::ImageSize(ImageId id) const {
    auto it = images_.find(id);
    return it != images_.end() ? it->second.size : glm::ivec2{0, 0};
}

}  // namespace st::render
