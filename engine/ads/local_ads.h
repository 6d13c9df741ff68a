#pragma once
// Both local ad providers with their shared full-screen video: what the engine pumps between
// frames, what a renderer draws and what the automation driver presses.
#include "engine/ads/ad_screen.h"
#include "engine/ads/fullscreen_video.h"
#include "engine/ads/local_service_a.h"
#include "engine/ads/local_service_b.h"
#include "engine/platform/ad_settings.h"

namespace st::ads {

class LocalAds {
public:
    explicit LocalAds(const platform::AdSettings& settings);
    LocalAds(const LocalAds&) = delete;
    LocalAds& operator=(const LocalAds&) = delete;

    LocalServiceA& a() { return a_; }
    LocalServiceB& b() { return b_; }

    // Main thread, between frames, with the unscaled real time since start.
    void Pump(double now_seconds);

    AdScreen Screen() const;

    // The controls of the full-screen video; false when not offered. Their effects arrive at
    // the next Pump.
    bool PressSkip() { return video_.PressSkip(); }
    bool PressClose() { return video_.PressClose(); }
    bool PressAd() { return video_.PressAd(); }

private:
    FullscreenVideo video_;
    LocalServiceA a_;
    LocalServiceB b_;
};

}  // namespace st::ads
