/*
 * Keeps a smoothed frame time and, while visible, appends a dark box with four lines of figures to
 * the caller's quads. AddFrameTime does not look at visibility, so the average is already settled
 * when the overlay is switched on.
 */
#include "engine/render/system/dev_overlay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/system/overlay_text.h"

namespace st {
namespace {

constexpr double kSmoothing = 0.1;  // share of each new frame in the shown time

std::string Format(const char* format, double a, double b = 0.0) {
    // Longer text is cut to 95 characters; `b` is ignored when the format has a single
    // placeholder.
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string Count(std::uint64_t n) {
    // Integer division cuts instead of rounding: 9,999 stays exact, 12,999 becomes "12k" and
    // 10,000,000 becomes "10M".
    if (n >= 10'000'000) return std::to_string(n / 1'000'000) + "M";
    if (n >= 10'000) return std::to_string(n / 1'000) + "k";
    return std::to_string(n);
}

}  // namespace

void DevOverlay::AddFrameTime(double seconds) {
    // A NaN let in here would stay in the average for good, since each later value builds on the
    // one before.
    if (!std::isfinite(seconds) || seconds < 0.0) return;
    const double ms = seconds * 1000.0;
    // The first sample is taken whole, so the figure does not climb from zero. After that, 16 ms
    // shown and a 26 ms frame give 17 ms.
    smoothed_ms_ = has_time_ ? smoothed_ms_ + (ms - smoothed_ms_) * kSmoothing : ms;
    has_time_ = true;
}

void DevOverlay::Build(const render::FrameStats& last, float scale, GlyphAtlas& atlas, std::vector<UiDrawQuad>& out) const {
    if (!visible_) return;
    if (!std::isfinite(scale) || scale <= 0.0f) scale = 1.0f;
    const double fps = smoothed_ms_ > 0.0 ? 1000.0 / smoothed_ms_ : 0.0;
    const std::string lines[] = {
        Format("frame %.1f ms (%.0f fps)", smoothed_ms_, fps),
        "draw calls " + std::to_string(last.draw_calls) + " (shadow " + std::to_string(last.shadow.draw_calls) +
            ", scene " + std::to_string(last.scene.draw_calls) + ", ui " + std::to_string(last.ui.draw_calls) + ")",
        "triangles " + Count(last.triangles) + ", instances " + std::to_string(last.mesh_instances),
        Format("render cpu %.2f ms", last.cpu_submit_ms),
    };
    const float size = 15.0f * scale;
    const float line = size * 1.35f;
    const float pad = 8.0f * scale;
    const float width = 330.0f * scale;
    // The 4 is the number of entries in `lines` and has to change with them. The box goes in
    // before the text, which is drawn over it.
    out.push_back(OverlayBox(pad, pad, width, line * 4 + pad * 2, {0, 0, 0, 0.6f}));
    float y = pad * 2;
    for (const std::string& text : lines) {
        AppendOverlayText(atlas, text, {size, TextAlignment::UpperLeft, {0.85f, 1.0f, 0.85f, 1}},
                          {pad * 2, y, width - pad * 2, line}, out);
        y += line;
    }
}

}  // namespace st
