#pragma once
// The fonts of every UI text: the default faces (a Latin face, then a Japanese one), loaded
// once per process on first use. Safe to call from any thread; the first caller loads, the
// others wait for it. A missing font is remembered: later calls get the same error at once.
#include <stdexcept>
#include <string>

#include "engine/ui/text/font_system.h"

namespace st {

// The fonts could not be loaded; the message names the font family and the Debian package
// to install.
class FontsUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// nullptr with `error` set when the fonts are missing (the load logged one error line).
const FontSystem* UiFonts(std::string* error = nullptr);
// The fonts, or FontsUnavailable.
const FontSystem& RequireUiFonts();

}  // namespace st
