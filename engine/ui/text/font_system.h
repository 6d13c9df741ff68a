#pragma once
// The program's fonts: an ordered list of faces with per-glyph fallback. The first face is
// the primary (Latin) face; a character it lacks is taken from the first later face that has
// it (the Japanese face), so mixed English/Japanese text renders without missing boxes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/text/font_face.h"

namespace st {

struct FontRequest {
    std::string family;          // fontconfig family name, e.g. "DejaVu Sans"
    std::string debian_package;  // named in the error when the family is missing
    std::string file;            // optional: use this font file instead of asking fontconfig
    int face_index = 0;          // with `file`: the face inside a collection
};

// DejaVu Sans (fonts-dejavu-core), then Noto Sans CJK JP (fonts-noto-cjk).
std::vector<FontRequest> DefaultFontRequests();

using FaceIndex = std::uint16_t;

struct ResolvedGlyph {
    FaceIndex face = 0;
    GlyphId glyph = 0;  // 0 only when no face has the character nor U+FFFD
};

class FontSystem {
public:
    static constexpr std::size_t kMaxFaces = 16;

    // Loads every requested face; all are required. On failure: nullptr, one error line in
    // the log and `error` naming the family and the Debian package to install.
    static std::unique_ptr<FontSystem> Load(std::span<const FontRequest> requests, std::string* error);
    static std::unique_ptr<FontSystem> LoadDefault(std::string* error);

    std::size_t face_count() const { return faces_.size(); }
    const FontFace& face(FaceIndex index) const { return *faces_[index]; }
    const std::string& family(FaceIndex index) const { return families_[index]; }

    // The face and glyph that draw `cp`: the first face that has it; otherwise the
    // replacement character U+FFFD from the first face that has that.
    ResolvedGlyph Resolve(char32_t cp) const;

    // Kerning in font units between two characters of one face. Japanese and Chinese
    // characters are set solid on their em grid, so pairs with one of them get 0.
    int KernUnits(FaceIndex face, char32_t left_cp, GlyphId left, char32_t right_cp, GlyphId right) const;

private:
    // Characters below this (Latin, punctuation, kana) are resolved once at load time.
    static constexpr char32_t kPreparedRange = 0x3100;
    // Printable ASCII pairs have their kerning computed once at load time.
    static constexpr char32_t kKernFirst = 0x20;
    static constexpr char32_t kKernLast = 0x7E;
    static constexpr std::size_t kKernSpan = kKernLast - kKernFirst + 1;

    FontSystem() = default;
    ResolvedGlyph FindInFaces(char32_t cp) const;
    void Prepare();

    std::vector<std::unique_ptr<FontFace>> faces_;
    std::vector<std::string> families_;
    ResolvedGlyph replacement_;
    std::vector<ResolvedGlyph> prepared_;           // indexed by code point
    std::vector<std::vector<std::int16_t>> ascii_kern_;  // per face, kKernSpan x kKernSpan
};

}  // namespace st
