/*
 * Decodes UTF-8 and emits one glyph per visible character, space, tab or newline. Each character
 * is resolved to a face and glyph, then its advance and its kerning against the previous output
 * glyph are scaled to pixels. ScaleLineMetrics prepares the per-face heights that line breaking
 * looks up by the same face index.
 */
#include "engine/ui/text/text_shaping.h"

#include <array>

#include "engine/ui/text/break_rules.h"
#include "engine/ui/text/utf8.h"

namespace st {
namespace {

constexpr float kTabWidthInSpaces = 4.0f;

bool IsNewline(char32_t cp) { return cp == U'\n' || cp == 0x2028 || cp == 0x2029; }

}  // namespace

void ShapeText(const FontSystem& fonts, std::string_view text, float size_px, std::vector<ShapedGlyph>& out) {
    out.clear();
    const ResolvedGlyph space = fonts.Resolve(U' ');
    std::array<float, FontSystem::kMaxFaces> scales{};
    for (std::size_t i = 0; i < fonts.face_count(); ++i) scales[i] = fonts.face(FaceIndex(i)).ScaleForSize(size_px);
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Taken before DecodeAt moves pos past the character.
        const auto cluster = std::uint32_t(pos);
        const char32_t cp = utf8::DecodeAt(text, pos);
        if (IsNewline(cp)) {
            ShapedGlyph& g = out.emplace_back();
            g.cp = cp;
            g.cluster = cluster;
            g.newline = true;
            continue;
        }
        // Tabs are let through because they are set as a widened space; other skipped characters
        // leave no glyph, so their neighbours can still kern together.
        if (cp != U'\t' && break_rules::IsInvisible(cp)) continue;

        const ResolvedGlyph resolved = cp == U'\t' ? space : fonts.Resolve(cp);
        const FontFace& face = fonts.face(resolved.face);
        const float scale = scales[resolved.face];
        float kern = 0.0f;
        if (!out.empty()) {
            const ShapedGlyph& previous = out.back();
            // Glyph ids belong to one face, so a pair from two faces has no kerning. The reference
            // to the previous glyph must not be used after emplace_back, which may move the array.
            if (!previous.newline && previous.face == resolved.face) {
                kern = float(fonts.KernUnits(resolved.face, previous.cp, previous.glyph, cp, resolved.glyph)) * scale;
            }
        }
        // Filled in place: building a local and copying it in stalls on partial stores.
        ShapedGlyph& g = out.emplace_back();
        g.cp = cp;
        g.cluster = cluster;
        g.face = resolved.face;
        g.glyph = resolved.glyph;
        // A tab has a fixed width and no tab stops: with a 5 pixel space it advances 20 wherever
        // it stands.
        g.advance = float(face.AdvanceUnits(resolved.glyph)) * scale * (cp == U'\t' ? kTabWidthInSpaces : 1.0f);
        g.kern = kern;
        g.space = break_rules::IsBreakingSpace(cp);
    }
}

void ScaleLineMetrics(const FontSystem& fonts, float size_px, std::vector<LineMetrics>& out) {
    out.clear();
    for (std::size_t i = 0; i < fonts.face_count(); ++i) {
        const FontFace& face = fonts.face(FaceIndex(i));
        const float scale = face.ScaleForSize(size_px);
        const FaceMetrics& m = face.metrics();
        out.push_back({float(m.ascent) * scale, float(m.descent) * scale, float(m.line_gap) * scale});
    }
}

}  // namespace st
