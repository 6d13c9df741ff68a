#include "game/frontend/toast_text_size.h"

namespace st::game {
namespace {

// Weak references to Text::preferredWidth() const and Text::preferredHeight() const: null when
// the UI library is not linked, the real functions when it is. A non-virtual member function is
// called with the object as its first argument (Itanium C++ ABI, as GCC and Clang use here).
using TextMeasure = float (*)(const Text*);
[[gnu::weakref("_ZNK2st4Text14preferredWidthEv")]] static float WeakPreferredWidth(const Text*);
[[gnu::weakref("_ZNK2st4Text15preferredHeightEv")]] static float WeakPreferredHeight(const Text*);

}  // namespace

bool TextMetricsLinked() {
    const TextMeasure width = &WeakPreferredWidth;
    const TextMeasure height = &WeakPreferredHeight;
    return width != nullptr && height != nullptr;
}

std::optional<Vec2> PreferredTextSize(const Text& text) {
    if (!TextMetricsLinked()) return std::nullopt;
    return Vec2(WeakPreferredWidth(&text), WeakPreferredHeight(&text));
}

}  // namespace st::game
