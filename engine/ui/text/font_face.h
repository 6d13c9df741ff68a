#pragma once
// One face of a font file: size-independent metrics in font units, glyph lookup and
// rasterisation (stb_truetype). Faces are immutable after opening and safe to share.
#include <cstdint>
#include <memory>
#include <string>

namespace st {

class MappedFile;

using GlyphId = std::uint32_t;  // 0 is the face's "missing glyph"

// Vertical metrics in font units; descent is positive below the baseline.
struct FaceMetrics {
    int units_per_em = 0;
    int ascent = 0;
    int descent = 0;
    int line_gap = 0;
};

// A glyph's bitmap extent at some scale, in pixels relative to the pen on the baseline
// (x right, y down). Empty glyphs (spaces) have width or height 0.
struct GlyphBitmapBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

class FontFace {
public:
    // Opens face `index` of a TrueType/OpenType file or collection (TrueType or CFF outlines).
    // nullptr and a message naming the file on failure. The file is trusted to be a system
    // font; its table directory is still checked so a truncated file fails cleanly.
    static std::unique_ptr<FontFace> Open(const std::string& path, int index, std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    int index() const { return index_; }
    const FaceMetrics& metrics() const { return metrics_; }

    // Pixels per font unit for text whose em square is size_px pixels.
    float ScaleForSize(float size_px) const { return size_px / float(metrics_.units_per_em); }

    GlyphId FindGlyph(char32_t cp) const;  // 0 when the face has no glyph for cp
    int AdvanceUnits(GlyphId glyph) const;
    int KernUnits(GlyphId left, GlyphId right) const;  // added between the two glyphs
    GlyphBitmapBox BitmapBox(GlyphId glyph, float scale) const;
    // Renders the glyph's coverage into out (width x height bytes, rows `stride` apart),
    // matching BitmapBox(glyph, scale).
    void Rasterise(GlyphId glyph, float scale, std::uint8_t* out, int width, int height, int stride) const;

private:
    struct Impl;
    FontFace(std::string path, int index, std::unique_ptr<MappedFile> file, std::unique_ptr<Impl> impl);

    std::string path_;
    int index_ = 0;
    std::unique_ptr<MappedFile> file_;
    std::unique_ptr<Impl> impl_;
    FaceMetrics metrics_;
};

}  // namespace st
