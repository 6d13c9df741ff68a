// Text: preferred sizes from the UI fonts' real metrics.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace st {
namespace {

// Leaves wrap off and max_width at 0; a caller that wants wrapping has to set both.
TextStyle StyleOf(const Text& t) {
    TextStyle style;
    style.size_px = float(t.fontSize);
    style.line_spacing = t.lineSpacing;
    // Keeps the cast inside the enum's nine values: -1 becomes UpperLeft and 12 becomes
    // LowerRight.
    style.alignment = TextAlignment(std::clamp(int(t.alignment), 0, 8));
    return style;
}

}  // namespace

float Text::preferredWidth() const {
    // Measured without wrapping, so only hard line breaks limit the width.
    return MeasureText(RequireUiFonts(), text, StyleOf(*this)).width;
}

float Text::preferredHeight() const {
    TextStyle style = StyleOf(*this);
    if (wrap && gameObject().GetComponent<UiRect>()) {
        const float width = CurrentUnitsRect(gameObject()).z;
        // Without a positive width, the height is that of the unwrapped text.
        if (width > 0) {
            style.wrap = true;
            style.max_width = width;
        }
    }
    return MeasureText(RequireUiFonts(), text, style).height;
}

}  // namespace st
