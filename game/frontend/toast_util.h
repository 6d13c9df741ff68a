#pragma once
// ToastUtil: a short message that slides up from below the middle of the screen, rests and is
// removed. One call builds its own overlay canvas ("ToastCanbas" > "Image" > "Text"), needs
// nothing from the scene and destroys itself; the slide and the rest are counted in frames on
// a timed sequence of the calling behaviour. Toasts are not queued: two asked for together
// overlap.
//
// Positions and sizes are canvas units of a 1920 x 1080 screen, the screen they were made for.
// The canvas scales so that this whole reference size is always on screen (a smaller or
// narrower window sees more units, each smaller), so the toast rests inside every window,
// from 800 x 600 to a wide phone. A text wider than the canvas wraps to fit.
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"

namespace st::game {

// Class-wide settings of every toast.
struct ToastSettings {
    Color imgColor{1.0f, 0.5f, 0.5f, 0.9f};   // background
    Color textColor{0.1f, 0.1f, 0.1f, 0.9f};
    Vec2 startPos{0, -500};  // relative to the screen centre, canvas units
    Vec2 endPos{0, -300};
    int fontSize = 60;
    int moveFrame = 30;  // frames of the slide
    int waitFrame = 30;  // frames of the rest
    int pad = 100;       // added to the text's width and height for the background
    Vec2 referenceResolution{1920, 1080};  // the canvas always shows at least this many units
    std::string imgSprite;  // background picture; empty for a plain rectangle
    // Font of the text; empty for the engine's built-in fonts. The engine's Text widget draws
    // with the built-in fonts only, so this is kept for scenes that name one.
    std::string textFont;
};

class ToastUtil {
public:
    static constexpr int kSortingOrder = 100;
    static inline ToastSettings settings;

    // Shows the text form of m; the sequence runs on mb.
    template <class T>
    static void Toast(Behaviour& mb, const T& m) {
        ShowText(mb, TextForm(m));
    }

    static void ShowText(Behaviour& mb, std::string text);

    template <class T>
    static std::string TextForm(const T& m) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(m));
        } else if constexpr (std::is_same_v<T, bool>) {
            return m ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(m);
        } else {
            std::ostringstream out;
            out << m;
            return out.str();
        }
    }

private:
    static Sequence DoToast(Ref<UiRect> rec, Vec2 dif, Ref<GameObject> g);
};

}  // namespace st::game
