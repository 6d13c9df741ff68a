#include "engine/ui/text/font_system.h"

#include "engine/core/log.h"
#include "engine/ui/text/font_locator.h"
#include "engine/ui/text/utf8.h"

namespace st {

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
    system->replacement_ = system->FindInFaces(utf8::kReplacementCharacter);
    return system;
}

std::unique_ptr<FontSystem> FontSystem::LoadDefault(std::string* error) {
    const std::vector<FontRequest> requests = DefaultFontRequests();
    return Load(requests, error);
}

ResolvedGlyph FontSystem::FindInFaces(char32_t cp) const {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (const GlyphId glyph = faces_[i]->FindGlyph(cp)) return {FaceIndex(i), glyph};
    }
    return {};
}

ResolvedGlyph FontSystem::Resolve(char32_t cp) const {
    const ResolvedGlyph found = FindInFaces(cp);
    return found.glyph != 0 ? found : replacement_;
}

}  // namespace st
