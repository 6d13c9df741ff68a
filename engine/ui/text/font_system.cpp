/*
 * Loads an ordered list of font faces and answers which face and glyph draw a character, and how
 * far a pair is kerned. Load opens the faces and then calls Prepare, which fills lookup tables for
 * low code points and printable ASCII pairs. Resolve and KernUnits read those tables first and ask
 * the faces for the rest. A face's position in the list is both its FaceIndex and its fallback
 * priority.
 */
#include "engine/ui/text/font_system.h"

#include "engine/core/log.h"
#include "engine/ui/text/break_rules.h"
#include "engine/ui/text/font_locator.h"
#include "engine/ui/text/utf8.h"

namespace st {

// The empty file field makes Load look the family up through fontconfig. The order matters: a
// character that both fonts have is drawn from the first.
std::vector<FontRequest> DefaultFontRequests() {
    return {
        {"DejaVu Sans", "fonts-dejavu-core", "", 0},
        {"Noto Sans CJK JP", "fonts-noto-cjk", "", 0},
    };
}

std::unique_ptr<FontSystem> FontSystem::Load(std::span<const FontRequest> requests, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<FontSystem> {
        Log::Error("fonts: " + why);
        if (error) *error = why;
        return nullptr;
    };
    if (requests.empty()) return fail("no font requested");
    if (requests.size() > kMaxFaces) return fail("more than " + std::to_string(kMaxFaces) + " fonts requested");

    std::unique_ptr<FontSystem> system(new FontSystem());
    // One face that cannot be opened fails the whole load; the faces opened so far are released
    // with system.
    for (const FontRequest& request : requests) {
        std::string path = request.file;
        int index = request.face_index;
        std::string why;
        if (path.empty()) {
            auto location = LocateFontFamily(request.family, &why);
            if (!location) {
                return fail(why + "; install the Debian package " + request.debian_package + " (apt-get install " +
                            request.debian_package + ")");
            }
            path = location->path;
            index = location->index;
        }
        auto face = FontFace::Open(path, index, &why);
        if (!face) {
            return fail("font family '" + request.family + "' cannot be used: " + why + "; reinstall the Debian package " +
                        request.debian_package);
        }
        Log::Info("fonts: '" + request.family + "' from " + path + " face " + std::to_string(index));
        system->faces_.push_back(std::move(face));
        system->families_.push_back(request.family);
    }
    // Must come after the loop, since the tables depend on the full list of faces.
    system->Prepare();
    return system;
}

std::unique_ptr<FontSystem> FontSystem::LoadDefault(std::string* error) {
    const std::vector<FontRequest> requests = DefaultFontRequests();
    return Load(requests, error);
}

ResolvedGlyph FontSystem::FindInFaces(char32_t cp) const {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        // Glyph 0 means missing, so the search goes on to the next face.
        if (const GlyphId glyph = faces_[i]->FindGlyph(cp)) return {FaceIndex(i), glyph};
    }
    return {};
}

void FontSystem::Prepare() {
    // Needed before the loop below, which stores it for characters no face has.
    replacement_ = FindInFaces(utf8::kReplacementCharacter);
    prepared_.resize(kPreparedRange);
    for (char32_t cp = 0; cp < kPreparedRange; ++cp) {
        const ResolvedGlyph found = FindInFaces(cp);
        prepared_[cp] = found.glyph != 0 ? found : replacement_;
    }
    ascii_kern_.resize(faces_.size());
    for (std::size_t f = 0; f < faces_.size(); ++f) {
        const FontFace& face = *faces_[f];
        std::vector<std::int16_t>& table = ascii_kern_[f];
        // A flat 95 by 95 table in which the left character chooses the row: for A and V the index
        // is 33 * 95 + 54 = 3189.
        table.assign(kKernSpan * kKernSpan, 0);
        // Only pairs this face actually draws: normally all of them for the Latin face, none
        // for the Japanese one.
        for (std::size_t a = 0; a < kKernSpan; ++a) {
            const ResolvedGlyph left = prepared_[kKernFirst + a];
            if (left.face != f) continue;
            for (std::size_t b = 0; b < kKernSpan; ++b) {
                const ResolvedGlyph right = prepared_[kKernFirst + b];
                if (right.face == f) table[a * kKernSpan + b] = std::int16_t(face.KernUnits(left.glyph, right.glyph));
            }
        }
    }
}

ResolvedGlyph FontSystem::Resolve(char32_t cp) const {
    if (cp < kPreparedRange) return prepared_[cp];
    const ResolvedGlyph found = FindInFaces(cp);
    return found.glyph != 0 ? found : replacement_;
}

int FontSystem::KernUnits(FaceIndex face, char32_t left_cp, GlyphId left, char32_t right_cp, GlyphId right) const {
    const auto printable = [](char32_t cp) { return cp >= kKernFirst && cp <= kKernLast; };
    // The table holds values only for pairs that prepared_ assigns to this face, so both
    // characters must resolve to it. The range test comes first and keeps the indices inside the
    // tables.
    if (printable(left_cp) && printable(right_cp) && prepared_[left_cp].face == face && prepared_[right_cp].face == face) {
        return ascii_kern_[face][(left_cp - kKernFirst) * kKernSpan + (right_cp - kKernFirst)];
    }
    if (break_rules::IsCjk(left_cp) || break_rules::IsCjk(right_cp)) return 0;
    return faces_[face]->KernUnits(left, right);
}

}  // namespace st
