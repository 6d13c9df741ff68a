/*
 * Hands one clock reading to both providers in turn, and builds the screen from A's banners and
 * the video they share.
 */
#include "engine/ads/local_ads.h"

namespace st::ads {

LocalAds::LocalAds(const platform::AdSettings& settings)
    : a_(video_, settings.local_a, settings.local_a_reward),
      b_(video_, settings.local_b, settings.local_b_preload_placements) {}

void LocalAds::Pump(double now_seconds) {
    a_.Pump(now_seconds);
    b_.Pump(now_seconds);
}

AdScreen LocalAds::Screen() const { return {a_.VisibleBanners(), video_.View()}; }

}  // namespace st::ads
