#pragma once
// What the ad providers have on screen now, for a renderer to draw and a driver to read.
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"

namespace st::ads {

enum class AdServiceId : std::uint8_t { A, B };

struct BannerView {
    std::string ad_unit_id;
    BannerPosition position = BannerPosition::BottomCenter;
    Colour background;
};

// A full-screen video with its countdown and controls.
struct VideoOverlayView {
    AdServiceId service = AdServiceId::A;
    std::string ad_id;  // service A's ad unit or service B's placement
    double seconds_left = 0.0;
    bool skip_available = false;   // the skip control is shown
    bool close_available = false;  // the video has ended; the close control is shown
};

struct AdScreen {
    std::vector<BannerView> banners;       // only the banners that are visible
    std::optional<VideoOverlayView> video;  // drawn above everything while set
};

}  // namespace st::ads
