#pragma once
// The ad providers' screens drawn over the game: banner strips where service A placed them,
// and the full-screen video with its countdown, a skip control once skipping is offered and a
// close control once the video has ended. They sit above the game like the native views of an
// ad SDK: while a video plays every pointer goes to it, and a press that starts on a banner
// is the banner's. A press released on the control it started on presses it: skip, close, or
// the video itself (the ad).
//
// Layout in pixels at `scale` pixels per logical unit (1 on ordinary screens): banners are
// 320 x 50 units; the video fills the screen, its picture the largest 16:9 box inside.
#include <map>
#include <optional>
#include <vector>

#include "engine/ads/ad_screen.h"
#include "engine/input/input_event.h"
#include "engine/render/render_frame.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace st::ads {
class LocalAds;
}

namespace st {

enum class AdControl : std::uint8_t { Screen, Video, Skip, Close, Banner };

struct AdOverlayLayout {
    struct Box {
        float x = 0, y = 0, width = 0, height = 0;
        bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    };
    bool video = false;
    Box screen;                // the whole screen, while a video plays
    Box picture;               // the video: pressing it presses the ad
    std::optional<Box> skip;
    std::optional<Box> close;
    std::vector<Box> banners;
};

// Where the overlay puts everything for this screen.
AdOverlayLayout LayoutAdOverlay(const ads::AdScreen& screen, glm::vec2 screen_size, float scale);

class AdOverlay {
public:
    // Lays out and draws the ad screen; `atlas` receives the texts.
    void Build(const ads::AdScreen& screen, glm::vec2 screen_size, float scale, GlyphAtlas& atlas,
               std::vector<UiDrawQuad>& out);

    // The control under a point, topmost first; nullopt where the overlay leaves the game free.
    std::optional<AdControl> HitTest(glm::vec2 p) const;

    // A pointer event (pointer 0 is the mouse, touches have their ids) seen by the overlay
    // before the game. True when the overlay took it; the game must then not get it. Releases
    // of presses that began in the game always go to the game, so nothing stays held there.
    bool OnPointer(int pointer, PointerPhase phase, glm::vec2 position, ads::LocalAds& ads);

    const AdOverlayLayout& layout() const { return layout_; }

private:
    AdOverlayLayout layout_;
    std::map<int, AdControl> captured_;  // pointers pressed on the overlay, by what they pressed
};

}  // namespace st
