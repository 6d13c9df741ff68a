#pragma once
// Ad service A, a mediation SDK: an SDK key and initialisation, banners, rewarded ads.
// Every event is delivered later, from the provider's Pump on the main thread, never inside
// the call that caused it.
#include <functional>
#include <string_view>

#include "engine/ads/ad_types.h"
#include "engine/ads/subscription.h"

namespace st::ads {

class AdServiceA {
public:
    virtual ~AdServiceA() = default;

    // Initialisation.
    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void Initialize() = 0;  // answered by one OnInitialized event per call
    virtual Subscription OnInitialized(std::function<void(const SdkInitialised&)> handler) = 0;

    // Banners, one per ad unit.
    virtual void CreateBanner(std::string_view ad_unit_id, BannerPosition position) = 0;
    virtual void SetBannerPosition(std::string_view ad_unit_id, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColour(std::string_view ad_unit_id, Colour colour) = 0;
    virtual void ShowBanner(std::string_view ad_unit_id) = 0;
    virtual void HideBanner(std::string_view ad_unit_id) = 0;

    // Rewarded ads, one per ad unit.
    virtual void LoadRewardedAd(std::string_view ad_unit_id) = 0;
    virtual bool IsRewardedAdReady(std::string_view ad_unit_id) const = 0;
    virtual void ShowRewardedAd(std::string_view ad_unit_id) = 0;

    virtual Subscription OnRewardedAdLoaded(std::function<void(const AdInfo&)> handler) = 0;
    virtual Subscription OnRewardedAdLoadFailed(std::function<void(const AdError&)> handler) = 0;
    virtual Subscription OnRewardedAdDisplayed(std::function<void(const AdInfo&)> handler) = 0;
    virtual Subscription OnRewardedAdFailedToDisplay(
        std::function<void(const AdError&)> handler) = 0;
    virtual Subscription OnRewardedAdClicked(std::function<void(const AdInfo&)> handler) = 0;
    virtual Subscription OnRewardedAdHidden(std::function<void(const AdInfo&)> handler) = 0;
    virtual Subscription OnRewardedAdReceivedReward(
        std::function<void(const RewardReceived&)> handler) = 0;
};

}  // namespace st::ads
