#pragma once
// Service A played locally, the way a network answers: initialisation and loads complete after
// the behaviour's latency with fill, no fill or failure; a shown rewarded ad plays on the
// shared full-screen video and is watched to its end, skipped, or fails to display.
//
// Rules worth knowing:
// - Loads asked for during initialisation start when it completes; before Initialize, or after
//   it failed, they fail with kErrorNotInitialised.
// - A load for an ad unit that is loading, ready or showing is ignored (one ad per unit).
// - Showing an ad that is not ready fails to display (kErrorNotReady), as does showing while
//   another full-screen ad plays (kErrorAlreadyShowing).
// - A banner is on screen once created, shown and the SDK initialised.
// - Events of a finished ad come in the order displayed, clicked, reward received, hidden.
#include <map>
#include <string>

#include "engine/ads/fullscreen_video.h"
#include "engine/ads/local_outcomes.h"
#include "engine/ads/service_a.h"
#include "engine/ads/timed_queue.h"
#include "engine/platform/ad_settings.h"

namespace st::ads {

class LocalServiceA final : public AdServiceA {
public:
    LocalServiceA(FullscreenVideo& video, const platform::LocalAdBehaviour& behaviour,
                  platform::AdReward reward);

    void SetSdkKey(std::string_view key) override;
    void Initialize() override;
    Subscription OnInitialized(std::function<void(const SdkInitialised&)> handler) override;

    void CreateBanner(std::string_view ad_unit_id, BannerPosition position) override;
    void SetBannerPosition(std::string_view ad_unit_id, BannerPosition position) override;
    void SetBannerBackgroundColour(std::string_view ad_unit_id, Colour colour) override;
    void ShowBanner(std::string_view ad_unit_id) override;
    void HideBanner(std::string_view ad_unit_id) override;

    void LoadRewardedAd(std::string_view ad_unit_id) override;
    bool IsRewardedAdReady(std::string_view ad_unit_id) const override;
    void ShowRewardedAd(std::string_view ad_unit_id) override;

    Subscription OnRewardedAdLoaded(std::function<void(const AdInfo&)> handler) override;
    Subscription OnRewardedAdLoadFailed(std::function<void(const AdError&)> handler) override;
    Subscription OnRewardedAdDisplayed(std::function<void(const AdInfo&)> handler) override;
    Subscription OnRewardedAdFailedToDisplay(std::function<void(const AdError&)> handler) override;
    Subscription OnRewardedAdClicked(std::function<void(const AdInfo&)> handler) override;
    Subscription OnRewardedAdHidden(std::function<void(const AdInfo&)> handler) override;
    Subscription OnRewardedAdReceivedReward(
        std::function<void(const RewardReceived&)> handler) override;

    // Main thread, between frames, with the unscaled real time: delivers what is due.
    void Pump(double now_seconds);

    // Control for tests and the automation driver.
    LocalOutcomes& outcomes() { return outcomes_; }
    bool IsInitialized() const { return init_ == Init::Ready; }
    std::vector<BannerView> VisibleBanners() const;

private:
    enum class Init : std::uint8_t { NotStarted, Running, Ready, Failed };
    enum class Unit : std::uint8_t { Idle, WaitingForInit, Loading, Ready, Showing };
    struct Banner {
        BannerPosition position;
        Colour background{0.0f, 0.0f, 0.0f, 0.0f};
        bool shown = false;
    };

    Banner* FindBanner(std::string_view ad_unit_id, const char* operation);
    void StartLoad(const std::string& ad_unit_id);
    void CompleteLoad(const std::string& ad_unit_id);
    void FailLater(const std::string& ad_unit_id, std::int32_t code, std::string message);
    void BeginShow(const std::string& ad_unit_id);
    void AdvanceVideo(double now);

    FullscreenVideo& video_;
    LocalOutcomes outcomes_;
    Reward reward_;
    TimedQueue queue_;

    platform::SecretString sdk_key_;
    Init init_ = Init::NotStarted;
    std::map<std::string, Banner, std::less<>> banners_;
    std::map<std::string, Unit, std::less<>> units_;

    Signal<SdkInitialised> initialised_;
    Signal<AdInfo> loaded_;
    Signal<AdError> load_failed_;
    Signal<AdInfo> displayed_;
    Signal<AdError> failed_to_display_;
    Signal<AdInfo> clicked_;
    Signal<AdInfo> hidden_;
    Signal<RewardReceived> reward_received_;
};

}  // namespace st::ads
