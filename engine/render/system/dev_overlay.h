#pragma once
// The development overlay (F3): frame time, draw calls and triangles of the last frame, in the
// top left corner, over everything (the ad screens included: it is a tool for developers).
#include <vector>

#include "engine/render/frame_stats.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace st {

class DevOverlay {
public:
    bool visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    bool Toggle() { return visible_ = !visible_; }

    // A frame of `seconds` (real time) just went by; the shown time is smoothed.
    void AddFrameTime(double seconds);
    double smoothed_frame_ms() const { return smoothed_ms_; }

    // Draws the figures of `last` (the previous frame: this one is not drawn yet).
    void Build(const render::FrameStats& last, float scale, GlyphAtlas& atlas, std::vector<UiDrawQuad>& out) const;

private:
    bool visible_ = false;
    double smoothed_ms_ = 0.0;
    bool has_time_ = false;
};

}  // namespace st
