#pragma once
// Local providers with round numbers: answers after 1 s, 10 s videos, skip offered after 3 s.
#include <string>
#include <vector>

#include "engine/ads/local_ads.h"

namespace st::ads::test {

inline const std::string kBanner = "00000000000000b1";
inline const std::string kReward = "00000000000000e1";
inline const std::string kOtherReward = "00000000000000e2";
inline const std::string kSdkKey = std::string(43, 'K') + std::string(43, '_');
inline const std::string kGameId = "1234567";

inline platform::AdSettings TestSettings() {
    platform::AdSettings s;
    platform::LocalAdBehaviour b;
    b.latency_seconds = 1.0;
    b.video_seconds = 10.0;
    b.skip_after_seconds = 3.0;
    s.local_a = b;
    s.local_b = b;
    s.local_a_reward = {"coins", 5};
    s.local_b_preload_placements = {"rewardedVideo"};
    return s;
}

// Pumps in quarter seconds from *t up to until, calling before(t) ahead of each pump.
template <typename Before>
void PumpTo(LocalAds& ads, double& t, double until, Before before) {
    while (t + 1e-9 < until) {
        t += 0.25;
        before(t);
        ads.Pump(t);
    }
}
inline void PumpTo(LocalAds& ads, double& t, double until) {
    PumpTo(ads, t, until, [](double) {});
}

}  // namespace st::ads::test
