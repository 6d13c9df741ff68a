// The one translation unit that compiles stb_truetype; its functions stay private to it, so
// other users of stb elsewhere in the program cannot clash with them.
#include "engine/ui/text/font_face.h"

#include <cmath>
#include <cstring>

#include "engine/ui/text/mapped_file.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace st {
namespace {

// Font files store numbers big-endian; building them from single bytes works on any host byte
// order and at unaligned addresses.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t ReadU16(const std::uint8_t* p) { return std::uint16_t((p[0] << 8) | p[1]); }

// Finds the offset of face `index` and checks that the collection header and the face's
// table directory lie inside the file. stb_truetype itself reads without bounds checks.
bool LocateFace(const MappedFile& file, int index, std::uint32_t* offset, std::string* why) {
    const std::uint8_t* data = file.data();
    const std::size_t size = file.size();
    // Twelve bytes cover both a collection header up to its face count and a single face's header,
    // so the reads of those fields stay inside the file.
    if (size < 12) {
        *why = "too small to be a font";
        return false;
    }
    std::uint32_t face_offset = 0;
    if (std::memcmp(data, "ttcf", 4) == 0) {
        const std::uint32_t count = ReadU32(data + 8);
        // The sum is done in 64 bits because a count of 0x40000000 times 4 would wrap to 0 in 32
        // bits and pass the check.
        if (std::uint64_t(12) + std::uint64_t(count) * 4 > size) {
            *why = "truncated font collection header";
            return false;
        }
        if (index < 0 || std::uint32_t(index) >= count) {
            *why = "face index " + std::to_string(index) + " outside the collection's " + std::to_string(count) + " faces";
            return false;
        }
        // Offsets of four bytes each follow the 12-byte header, so face 2 is read at byte 20. A
        // single-face file keeps offset 0.
        face_offset = ReadU32(data + 12 + 4 * std::size_t(index));
    } else if (index != 0) {
        *why = "face index " + std::to_string(index) + " requested from a single-face file";
        return false;
    }
    if (std::uint64_t(face_offset) + 12 > size) {
        *why = "face offset outside the file";
        return false;
    }
    const std::uint16_t tables = ReadU16(data + face_offset + 4);
    // A face header is 12 bytes and a table record 16: 10 tables at offset 0 need 172 bytes.
    const std::uint64_t directory_end = std::uint64_t(face_offset) + 12 + std::uint64_t(tables) * 16;
    if (tables == 0 || directory_end > size) {
        *why = "truncated table directory";
        return false;
    }
    for (std::uint16_t t = 0; t < tables; ++t) {
        const std::uint8_t* record = data + face_offset + 12 + std::size_t(t) * 16;
        // Bytes 8 to 11 of a record hold the table's offset from the start of the file, not of the
        // face, and bytes 12 to 15 its length.
        const std::uint64_t end = std::uint64_t(ReadU32(record + 8)) + ReadU32(record + 12);
        if (end > size) {
            *why = "table '" + std::string(reinterpret_cast<const char*>(record), 4) + "' runs past the end of the file";
            return false;
        }
    }
    *offset = face_offset;
    return true;
}

}  // namespace

// Kept out of the header so that users of FontFace do not need stb_truetype's types.
struct FontFace::Impl {
    stbtt_fontinfo info{};
};

FontFace::FontFace(std::string path, int index, std::unique_ptr<MappedFile> file, std::unique_ptr<Impl> impl)
    : path_(std::move(path)), index_(index), file_(std::move(file)), impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl and MappedFile types to delete them.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int index, std::string* error) {
    std::string why;
    auto file = MappedFile::Open(path, &why);
    auto fail = [&](const std::string& reason) -> std::unique_ptr<FontFace> {
        if (error) *error = "font '" + path + "' (face " + std::to_string(index) + "): " + reason;
        return nullptr;
    };
    if (!file) {
        // The message from MappedFile::Open is passed on as it is, without the prefix that fail
        // adds.
        if (error) *error = why;
        return nullptr;
    }
    std::uint32_t offset = 0;
    if (!LocateFace(*file, index, &offset, &why)) return fail(why);
    auto impl = std::make_unique<Impl>();
    // stbtt_fontinfo keeps a pointer into the mapped bytes, so the mapping must live as long as
    // impl. The face below takes ownership of both.
    if (!stbtt_InitFont(&impl->info, file->data(), int(offset))) return fail("not a TrueType or OpenType face stb_truetype can read");

    FaceMetrics metrics;
    // The scale for a one pixel em is 1 / units per em, so its inverse recovers the value: 1/2048
    // gives 2048. Rounding removes float error.
    metrics.units_per_em = int(std::lround(1.0f / stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f)));
    if (metrics.units_per_em < 16 || metrics.units_per_em > 16384) return fail("implausible units per em");
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    metrics.ascent = ascent;
    // Fonts normally store descent as a negative number; -483 becomes 483, so ascent + descent is
    // the line's height.
    metrics.descent = -descent;
    metrics.line_gap = gap < 0 ? 0 : gap;
    if (metrics.ascent + metrics.descent <= 0) return fail("no usable line metrics");

    std::unique_ptr<FontFace> face(new FontFace(path, index, std::move(file), std::move(impl)));
    face->metrics_ = metrics;
    return face;
}

GlyphId FontFace::FindGlyph(char32_t cp) const {
    // Larger values are not Unicode and could turn negative in the cast to int.
    if (cp > 0x10FFFF) return 0;
    return GlyphId(stbtt_FindGlyphIndex(&impl_->info, int(cp)));
}

int FontFace::AdvanceUnits(GlyphId glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, int(glyph), &advance, &bearing);
    return advance;
}

int FontFace::KernUnits(GlyphId left, GlyphId right) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, int(left), int(right));
}

GlyphBitmapBox FontFace::BitmapBox(GlyphId glyph, float scale) const {
    GlyphBitmapBox box;
    // A glyph without an outline keeps the zeroed box, so its width and height are 0.
    if (stbtt_IsGlyphEmpty(&impl_->info, int(glyph))) return box;
    stbtt_GetGlyphBitmapBox(&impl_->info, int(glyph), scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    if (box.x1 < box.x0) box.x1 = box.x0;
    if (box.y1 < box.y0) box.y1 = box.y0;
    return box;
}

void FontFace::Rasterise(GlyphId glyph, float scale, std::uint8_t* out, int width, int height, int stride) const {
    if (width <= 0 || height <= 0) return;
    stbtt_MakeGlyphBitmap(&impl_->info, out, width, height, stride, scale, scale, int(glyph));
}

}  // namespace st
