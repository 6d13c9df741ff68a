#pragma once
// AdGlue: the one piece of the game that talks to the two ad services, shared by the three
// scene managers (title, character select, game director). A manager owns one AdGlue as a
// member, carries the ad operations under its own names and forwards each to the glue:
//
//   class TitleManager : public Behaviour {
//       AdGlue ads_{*this, AdGuard::Guarded};
//       void IntegrationAds() { ads_.IntegrationAds(); }
//       void InitializeBannerAds() { ads_.InitializeBannerAds(bannerAdUnitId, BannerPosition::TopCenter); }
//       void ShowBannerAds() { ads_.ShowBannerAds(bannerAdUnitId); }
//       void HideBannerAds() { ads_.HideBannerAds(bannerAdUnitId); }
//   };
//
// The game scene also uses the rewarded ads: InitializeRewardedAds subscribes the seven
// handlers and loads the first ad; a failed load is retried after 2, 4, 8, 16, 32, 64, 64 ...
// seconds as a delayed call of the manager's registered operation "LoadRewardedAd" (so the
// manager must register that operation and forward it to LoadRewardedAd here); a closed ad or
// one that failed to display loads the next at once.
//
// Guarded (title and character select): a failure inside an ad service is caught, written to
// the log as "Exception:" and its text, and the screen carries on without ads. Unguarded (the
// game scene): the failure ends the engine step that made the call, as any other fault does.
//
// The subscriptions live as long as the glue, so the handlers of a scene that has ended are
// never called. Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/ads/service_a.h"
#include "engine/ads/service_b.h"
#include "engine/ads/subscription.h"
#include "engine/core/behaviour.h"

namespace st::game {

enum class AdGuard : std::uint8_t { Unguarded, Guarded };

class AdGlue {
public:
    // Service B's rewarded video placement.
    static constexpr const char* kRewardedVideoPlacement = "rewardedVideo";
    // The manager's operation run by name after a failed load.
    static constexpr const char* kReloadOperation = "LoadRewardedAd";
    static constexpr int kMaxBackOffExponent = 6;  // the wait stops growing at 64 s

    AdGlue(Behaviour& owner, AdGuard guard) : owner_(owner), guard_(guard) {}
    AdGlue(const AdGlue&) = delete;
    AdGlue& operator=(const AdGlue&) = delete;

    // The services to use instead of the running program's (tests). Call before the first use.
    void UseServices(ads::AdServiceA& a, ads::AdServiceB& b) {
        a_ = &a;
        b_ = &b;
    }

    // Service A: subscribes a do-nothing handler to the end of initialisation, sets the SDK key
    // of the build's ad settings and asks for initialisation. Nothing waits for it.
    void IntegrationAds();
    // Creates the banner at position, sets that position once more when again_position is set
    // (the game scene does), and makes its background black.
    void InitializeBannerAds(std::string_view bannerAdUnitId, ads::BannerPosition position,
                             bool again_position = false);
    void ShowBannerAds(std::string_view bannerAdUnitId);
    void HideBannerAds(std::string_view bannerAdUnitId);

    // Service B start-up: always (character select), or only when its default placement is not
    // ready (game scene).
    void InitializeServiceB(std::string_view googleid);
    void InitializeServiceBIfNotReady(std::string_view googleid);

    // Rewarded ads of service A (game scene). on_reward is the manager's reward handler.
    using RewardHandler = std::function<void(const ads::RewardReceived&)>;
    void InitializeRewardedAds(std::string_view rewardAdUnitId, RewardHandler on_reward);
    void LoadRewardedAd();
    // Shows the loaded rewarded ad; false (and nothing else) when none is ready.
    bool ShowRewardedAd();
    bool IsRewardedAdReady();

    // The seven handlers, in the order InitializeRewardedAds subscribes them.
    void OnRewardedAdLoadedEvent(const ads::AdInfo& info);
    void OnRewardedAdFailedEvent(const ads::AdError& error);
    void OnRewardedAdFailedToDisplayEvent(const ads::AdError& error);
    void OnRewardedAdDisplayedEvent(const ads::AdInfo& info);
    void OnRewardedAdClickedEvent(const ads::AdInfo& info);
    void OnRewardedAdDismissedEvent(const ads::AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const ads::RewardReceived& reward);

    // Loads that failed in a row; a successful load sets it back to 0.
    int retryAttempt() const { return retryAttempt_; }
    // Seconds before the next load after the n-th failure in a row: 2 to the power min(6, n).
    static float RetryDelaySeconds(int retryAttempt);

    // Service B's rewarded video: false when the placement is not ready (the caller takes its
    // own way); otherwise shows it and on_result gets the result later.
    bool ShowRewardedVideo(std::function<void(ads::ShowResult)> on_result);
    // The log line of a show result ("The ad failed to be shown." as an error, skipped,
    // successfully shown); true only for a finished ad.
    static bool LogShowResult(ads::ShowResult result);

private:
    ads::AdServiceA& A();
    ads::AdServiceB& B();
    // Runs f, catching and logging a failure when guarded.
    template <class F>
    void Call(F&& f);

    Behaviour& owner_;
    AdGuard guard_;
    ads::AdServiceA* a_ = nullptr;
    ads::AdServiceB* b_ = nullptr;
    std::string rewardAdUnitId_;
    int retryAttempt_ = 0;
    RewardHandler on_reward_;
    std::vector<ads::Subscription> subscriptions_;
    std::vector<ads::Subscription> video_results_;
};

}  // namespace st::game
