/*
 * Holds the process-wide font set behind a function-local static and offers two ways to get it: a
 * pointer with an error text, or a reference with an exception.
 */
#include "engine/ui/ui_fonts.h"

#include <memory>

namespace st {
namespace {

struct LoadedFonts {
    std::unique_ptr<FontSystem> fonts;
    std::string error;
};

const LoadedFonts& Fonts() {
    // A function-local static: initialised once, other threads wait for the first.
    static const LoadedFonts loaded = [] {
        LoadedFonts out;
        out.fonts = FontSystem::LoadDefault(&out.error);
        // Guarantees a failed load a non-empty message, which UiFonts hands out again on later
        // calls.
        if (!out.fonts && out.error.empty()) out.error = "the UI fonts could not be loaded";
        return out;
    }();
    return loaded;
}

}  // namespace

const FontSystem* UiFonts(std::string* error) {
    const LoadedFonts& loaded = Fonts();
    if (!loaded.fonts && error) *error = loaded.error;
    return loaded.fonts.get();
}

const FontSystem& RequireUiFonts() {
    std::string error;
    const FontSystem* fonts = UiFonts(&error);
    if (!fonts) throw FontsUnavailable("UI fonts unavailable: " + error);
    return *fonts;
}

}  // namespace st
