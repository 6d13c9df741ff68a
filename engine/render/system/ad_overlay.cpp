/*
 * Draws ad banners and a full-screen video ad as overlay quads, and turns pointer input on them
 * into calls on LocalAds. LayoutAdOverlay computes the boxes, Build stores them in layout_ and
 * draws from them, and HitTest reads the same boxes, so what is pressed matches what was last
 * built. OnPointer remembers in captured_ which control each pointer went down on and acts only on
 * release.
 */
#include "engine/render/system/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/local_ads.h"
#include "engine/render/system/overlay_text.h"

namespace st {
namespace {

using Box = AdOverlayLayout::Box;

// These sizes hold at scale 1 and are multiplied by the scale before use.
constexpr glm::vec2 kBannerSize{320.0f, 50.0f};
constexpr float kMargin = 16.0f;
constexpr glm::vec2 kSkipSize{150.0f, 44.0f};
constexpr float kCloseSize = 44.0f;

// The position's value is read as a cell of a 3x3 grid, row by row, so this depends on the
// enumerators' order. Value 5 gives column 2 and row 1: at scale 1 on a 1280x720 screen, the
// banner sits at x = 960, y = 335.
Box BannerBox(ads::BannerPosition position, glm::vec2 screen, float scale) {
    const glm::vec2 size = kBannerSize * scale;
    const int index = static_cast<int>(position);
    const int column = index % 3;  // left, centre, right
    const int row = index / 3;     // top, centre, bottom
    const float x = column == 0 ? 0.0f : column == 1 ? (screen.x - size.x) * 0.5f : screen.x - size.x;
    const float y = row == 0 ? 0.0f : row == 1 ? (screen.y - size.y) * 0.5f : screen.y - size.y;
    return {x, y, size.x, size.y};
}

// The largest centred 16:9 box that fits. On 1600x1200 the width limits it to 1600x900 at y = 150;
// on 2000x900 the height limits it to 1600x900 at x = 200.
Box Picture(glm::vec2 screen) {
    const float width = std::min(screen.x, screen.y * 16.0f / 9.0f);
    const float height = width * 9.0f / 16.0f;
    return {(screen.x - width) * 0.5f, (screen.y - height) * 0.5f, width, height};
}

void Fill(const Box& b, Color color, std::vector<UiDrawQuad>& out) {
    out.push_back(OverlayBox(b.x, b.y, b.width, b.height, color));
}

void Label(GlyphAtlas& atlas, const std::string& text, const Box& b, float size, TextAlignment alignment, Color color,
           std::vector<UiDrawQuad>& out) {
    AppendOverlayText(atlas, text, {size, alignment, color}, {b.x, b.y, b.width, b.height}, out);
}

}  // namespace

AdOverlayLayout LayoutAdOverlay(const ads::AdScreen& screen, glm::vec2 size, float scale) {
    if (!std::isfinite(scale) || scale <= 0.0f) scale = 1.0f;
    AdOverlayLayout layout;
    for (const ads::BannerView& banner : screen.banners) layout.banners.push_back(BannerBox(banner.position, size, scale));
    if (screen.video) {
        layout.video = true;
        layout.screen = {0.0f, 0.0f, size.x, size.y};
        layout.picture = Picture(size);
        const float margin = kMargin * scale;
        // Close takes precedence over skip, so at most one of the two boxes is set.
        if (screen.video->close_available) {
            const float side = kCloseSize * scale;
            layout.close = Box{size.x - side - margin, margin, side, side};
        } else if (screen.video->skip_available) {
            const glm::vec2 skip = kSkipSize * scale;
            layout.skip = Box{size.x - skip.x - margin, size.y - skip.y - margin, skip.x, skip.y};
        }
    }
    return layout;
}

void AdOverlay::Build(const ads::AdScreen& screen, glm::vec2 size, float scale, GlyphAtlas& atlas,
                      std::vector<UiDrawQuad>& out) {
    // The scale is checked here as well as in LayoutAdOverlay, because the insets and text sizes
    // below use it directly.
    if (!std::isfinite(scale) || scale <= 0.0f) scale = 1.0f;
    layout_ = LayoutAdOverlay(screen, size, scale);
    for (std::size_t i = 0; i < screen.banners.size(); ++i) {
        // The background colour fills the banner's row across the screen, as the SDK's banner
        // view does; the local provider's creative is a plain card with the ad mark.
        const ads::BannerView& view = screen.banners[i];
        // The layout holds one box per banner in the same order, so one index serves both lists.
        const Box& box = layout_.banners[i];
        Fill({0.0f, box.y, size.x, box.height}, {view.background.r, view.background.g, view.background.b, view.background.a},
             out);
        // At scale 1 the 320x50 banner leaves a card of 314x44, with a 6 wide stripe down its left
        // edge.
        const float inset = 3.0f * scale;
        const Box card{box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset};
        Fill(card, {0.97f, 0.97f, 0.95f, 1}, out);
        Fill({card.x, card.y, 6.0f * scale, card.height}, {0.95f, 0.55f, 0.1f, 1}, out);
        Label(atlas, "広告  " + view.ad_unit_id, card, 15.0f * scale, TextAlignment::MiddleCenter, {0.2f, 0.2f, 0.22f, 1},
              out);
    }
    if (!screen.video) return;
    const ads::VideoOverlayView& video = *screen.video;
    Fill(layout_.screen, {0, 0, 0, 1}, out);
    Fill(layout_.picture, {0.16f, 0.22f, 0.34f, 1}, out);
    Label(atlas, "広告", layout_.picture, 56.0f * scale, TextAlignment::MiddleCenter, {1, 1, 1, 0.9f}, out);
    const Box caption{layout_.picture.x, layout_.picture.y + layout_.picture.height * 0.62f, layout_.picture.width,
                      32.0f * scale};
    Label(atlas, video.ad_id, caption, 16.0f * scale, TextAlignment::MiddleCenter, {0.75f, 0.8f, 0.9f, 1}, out);

    const float margin = kMargin * scale;
    if (!video.close_available) {
        // Rounding up shows 5 for 4.2 seconds and reaches 0 only when no time is left; negative
        // values count as 0.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, video.seconds_left)));
        const Box counter{margin, margin, 240.0f * scale, 32.0f * scale};
        Label(atlas, "残り " + std::to_string(seconds) + " 秒", counter, 20.0f * scale, TextAlignment::MiddleLeft,
              {1, 1, 1, 1}, out);
    }
    if (layout_.skip) {
        Fill(*layout_.skip, {0.08f, 0.08f, 0.08f, 0.85f}, out);
        Label(atlas, "スキップ", *layout_.skip, 20.0f * scale, TextAlignment::MiddleCenter, {1, 1, 1, 1}, out);
    }
    if (layout_.close) {
        Fill(*layout_.close, {0.95f, 0.95f, 0.95f, 0.95f}, out);
        Label(atlas, "×", *layout_.close, 30.0f * scale, TextAlignment::MiddleCenter, {0.1f, 0.1f, 0.1f, 1}, out);
    }
}

// The buttons are tested before the picture because they can lie on top of it. While a video is
// laid out the result is never empty, so banners cannot be hit beneath it.
std::optional<AdControl> AdOverlay::HitTest(glm::vec2 p) const {
    if (layout_.video) {
        if (layout_.close && layout_.close->Contains(p)) return AdControl::Close;
        if (layout_.skip && layout_.skip->Contains(p)) return AdControl::Skip;
        if (layout_.picture.Contains(p)) return AdControl::Video;
        return AdControl::Screen;  // the rest of the screen belongs to the video too
    }
    for (const Box& banner : layout_.banners) {
        if (banner.Contains(p)) return AdControl::Banner;
    }
    return std::nullopt;
}

// Returns true when the overlay has used the event, so the caller can keep it from whatever lies
// below. A pointer that goes down on a control stays captured until it is released, wherever it
// moves meanwhile.
bool AdOverlay::OnPointer(int pointer, PointerPhase phase, glm::vec2 position, ads::LocalAds& ads) {
    const auto captured = captured_.find(pointer);
    if (phase == PointerPhase::Down) {
        const std::optional<AdControl> hit = HitTest(position);
        if (!hit) return false;
        captured_[pointer] = *hit;
        return true;
    }
    // A pointer that did not go down on the overlay has its moves swallowed during a video, but
    // its release is passed on, so whoever received the press also learns of its end.
    if (captured == captured_.end()) return layout_.video && phase == PointerPhase::Move;
    if (phase == PointerPhase::Move) return true;
    // The control is copied out first, because erase invalidates the iterator.
    const AdControl pressed = captured->second;
    captured_.erase(captured);
    // The test uses the latest layout, so if Close has replaced Skip since the pointer went down,
    // the release does not count as a press on either.
    if (HitTest(position) != pressed) return true;  // released elsewhere: no press
    switch (pressed) {
        case AdControl::Skip: ads.PressSkip(); break;
        case AdControl::Close: ads.PressClose(); break;
        case AdControl::Video: ads.PressAd(); break;
        // Presses here do nothing beyond being consumed.
        case AdControl::Screen:
        case AdControl::Banner: break;  // the local banner has nothing behind it
    }
    return true;
}

}  // namespace st
