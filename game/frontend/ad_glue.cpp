/*
 * Forwards ad requests to two services and keeps the cycle of rewarded ads going. Requests run
 * inside Call, which decides whether a failure is logged or passed on. InitializeRewardedAds must
 * come before the other rewarded-ad calls, because it stores the unit id they use. From then on
 * the events drive the loading: a failed load schedules a retry, and a closed ad or one that could
 * not be displayed loads the next.
 */
#include "game/frontend/ad_glue.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "engine/ads/ad_system.h"
#include "engine/core/log.h"
#include "engine/platform/current_settings.h"

namespace st::game {

// Looked up on first use and then kept, so services set earlier by UseServices stay in place.
// Callers use it inside Call, which puts a failing lookup under the guard too.
ads::AdServiceA& AdGlue::A() {
    if (!a_) a_ = &GameAds().a();
    return *a_;
}

ads::AdServiceB& AdGlue::B() {
    if (!b_) b_ = &GameAds().b();
    return *b_;
}

// When guarded, a caught failure leaves the rest of f undone and the caller continues. Callers
// that return a result therefore set it to false before the call. The second catch takes thrown
// objects not derived from std::exception.
template <class F>
void AdGlue::Call(F&& f) {
    if (guard_ == AdGuard::Unguarded) {
        f();
        return;
    }
    try {
        f();
    } catch (const std::exception& e) {
        Log::Info(std::string("Exception:") + e.what());
    } catch (...) {
        Log::Info("Exception:unknown failure");
    }
}

// ---- service A: initialisation and banner --------------------------------------------------

void AdGlue::IntegrationAds() {
    Call([&] {
        // The handler and the key are in place before Initialize is called.
        subscriptions_.push_back(A().OnInitialized([](const ads::SdkInitialised&) {}));
        A().SetSdkKey(platform::CurrentSettings().ads.sdk_key.Reveal());
        A().Initialize();
    });
}

void AdGlue::InitializeBannerAds(std::string_view bannerAdUnitId, ads::BannerPosition position,
                                 bool again_position) {
    Call([&] {
        A().CreateBanner(bannerAdUnitId, position);
        if (again_position) A().SetBannerPosition(bannerAdUnitId, position);
        A().SetBannerBackgroundColour(bannerAdUnitId, ads::kBlack);
    });
}

void AdGlue::ShowBannerAds(std::string_view bannerAdUnitId) {
    Call([&] { A().ShowBanner(bannerAdUnitId); });
}

void AdGlue::HideBannerAds(std::string_view bannerAdUnitId) {
    Call([&] { A().HideBanner(bannerAdUnitId); });
}

// ---- service B -------------------------------------------------------------------------------

void AdGlue::InitializeServiceB(std::string_view googleid) {
    Call([&] { B().Initialize(googleid); });
}

void AdGlue::InitializeServiceBIfNotReady(std::string_view googleid) {
    Call([&] {
        if (!B().IsReady(ads::kDefaultPlacement)) B().Initialize(googleid);
    });
}

bool AdGlue::ShowRewardedVideo(std::function<void(ads::ShowResult)> on_result) {
    bool shown = false;
    Call([&] {
        // This return leaves only the lambda; shown stays false, and on_result has not been moved
        // from.
        if (!B().IsReady(kRewardedVideoPlacement)) return;
        // The subscription is stored because the result arrives after this function has returned.
        video_results_.push_back(B().Show(kRewardedVideoPlacement, std::move(on_result)));
        shown = true;
    });
    return shown;
}

bool AdGlue::LogShowResult(ads::ShowResult result) {
    switch (result) {
        case ads::ShowResult::Failed:
            Log::Error("The ad failed to be shown.");
            return false;
        case ads::ShowResult::Skipped:
            Log::Info("The ad was skipped before reaching the end.");
            return false;
        case ads::ShowResult::Finished:
            Log::Info("The ad was successfully shown.");
            return true;
    }
    return false;  // a value outside the three: nothing
}

// ---- service A: rewarded ads ---------------------------------------------------------------

void AdGlue::InitializeRewardedAds(std::string_view rewardAdUnitId, RewardHandler on_reward) {
    // The id is copied, since the caller's view may not outlive this call and later reloads need
    // it. Both members are set before any handler is subscribed.
    rewardAdUnitId_ = std::string(rewardAdUnitId);
    on_reward_ = std::move(on_reward);
    Call([&] {
        ads::AdServiceA& a = A();
        // The handlers capture this. Their subscriptions are members of the glue, which cannot be
        // copied, so they end with the object they point to.
        subscriptions_.push_back(a.OnRewardedAdLoaded([this](const ads::AdInfo& i) { OnRewardedAdLoadedEvent(i); }));
        subscriptions_.push_back(a.OnRewardedAdLoadFailed([this](const ads::AdError& e) { OnRewardedAdFailedEvent(e); }));
        subscriptions_.push_back(
            a.OnRewardedAdFailedToDisplay([this](const ads::AdError& e) { OnRewardedAdFailedToDisplayEvent(e); }));
        subscriptions_.push_back(a.OnRewardedAdDisplayed([this](const ads::AdInfo& i) { OnRewardedAdDisplayedEvent(i); }));
        subscriptions_.push_back(a.OnRewardedAdClicked([this](const ads::AdInfo& i) { OnRewardedAdClickedEvent(i); }));
        subscriptions_.push_back(a.OnRewardedAdHidden([this](const ads::AdInfo& i) { OnRewardedAdDismissedEvent(i); }));
        subscriptions_.push_back(
            a.OnRewardedAdReceivedReward([this](const ads::RewardReceived& r) { OnRewardedAdReceivedRewardEvent(r); }));
    });
    // The first load comes after the subscriptions, so its outcome reaches the handlers. It has
    // its own Call, so in guarded mode it is tried even if subscribing failed.
    LoadRewardedAd();
}

void AdGlue::LoadRewardedAd() {
    Call([&] { A().LoadRewardedAd(rewardAdUnitId_); });
}

bool AdGlue::IsRewardedAdReady() {
    bool ready = false;
    Call([&] { ready = A().IsRewardedAdReady(rewardAdUnitId_); });
    return ready;
}

bool AdGlue::ShowRewardedAd() {
    bool shown = false;
    Call([&] {
        if (!A().IsRewardedAdReady(rewardAdUnitId_)) return;
        A().ShowRewardedAd(rewardAdUnitId_);
        shown = true;
    });
    return shown;
}

// Attempt 1 gives 2 s, 3 gives 8 s, and 6 or more gives 64 s. The clamp also keeps the shift in
// range for a negative or very large count.
float AdGlue::RetryDelaySeconds(int retryAttempt) {
    const int exponent = std::clamp(retryAttempt, 0, kMaxBackOffExponent);
    return float(1 << exponent);
}

void AdGlue::OnRewardedAdLoadedEvent(const ads::AdInfo&) { retryAttempt_ = 0; }

void AdGlue::OnRewardedAdFailedEvent(const ads::AdError&) {
    // Counted before the delay is computed, so the first failure waits 2 s rather than 1. The test
    // stops the count at the largest int, where another increment would overflow.
    if (retryAttempt_ < std::numeric_limits<int>::max()) ++retryAttempt_;
    owner_.Invoke(kReloadOperation, RetryDelaySeconds(retryAttempt_));
}

// Reloads without a delay and leaves the retry count alone; only load results change it.
void AdGlue::OnRewardedAdFailedToDisplayEvent(const ads::AdError&) { LoadRewardedAd(); }
void AdGlue::OnRewardedAdDisplayedEvent(const ads::AdInfo&) {}
void AdGlue::OnRewardedAdClickedEvent(const ads::AdInfo&) {}
void AdGlue::OnRewardedAdDismissedEvent(const ads::AdInfo&) { LoadRewardedAd(); }

void AdGlue::OnRewardedAdReceivedRewardEvent(const ads::RewardReceived& reward) {
    // An empty handler is skipped, because calling an empty std::function throws. The next ad is
    // not loaded here but when this one is closed.
    if (on_reward_) on_reward_(reward);
}

}  // namespace st::game
