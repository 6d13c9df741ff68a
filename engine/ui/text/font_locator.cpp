/*
 * Asks fontconfig for the best match to a family name and accepts it only if the requested family
 * is among the match's names. LocateFontFamily builds a pattern, lets fontconfig fill it in,
 * matches it and reads out the file and face index. The configuration and both patterns are held
 * by unique_ptr, so an early return frees them too.
 */
#include "engine/ui/text/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>

#include <memory>

namespace st {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* AsFc(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }
std::string FromFc(const FcChar8* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// A font carries one family name per language; any of them may be the requested one.
bool HasFamily(FcPattern* match, const std::string& family, std::string* first_family) {
    FcChar8* value = nullptr;
    // The loop ends at the first index that holds no string; with no name at all, first_family is
    // left as it was.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (i == 0) *first_family = FromFc(value);
        if (strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0) return true;
    }
    return false;
}

}  // namespace

std::optional<FontLocation> LocateFontFamily(const std::string& family, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<FontLocation> {
        if (error) *error = why;
        return std::nullopt;
    };
    // A private configuration, so nothing global is left behind for the leak checker.
    ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) return fail("fontconfig could not load its configuration");
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return fail("fontconfig is out of memory");
    FcPatternAddString(pattern.get(), FC_FAMILY, AsFc(family));
    // Weight and slant only steer the match; the result is not tested for them.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have run on the pattern: first the configuration's
    // rules, then defaults for what is still unset.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match || result != FcResultMatch) return fail("fontconfig found no font at all");

    std::string offered;
    if (!HasFamily(match.get(), family, &offered)) {
        return fail("font family '" + family + "' is not installed (fontconfig offered '" + offered + "' instead)");
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
        return fail("fontconfig gave no file for font family '" + family + "'");
    }
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    index &= 0xFFFF;  // the high bits name an instance of a variable font, not a face
    // The file string belongs to match, so FromFc copies it before match is destroyed. The family
    // returned is in the caller's spelling.
    return FontLocation{FromFc(file), index, family};
}

}  // namespace st
