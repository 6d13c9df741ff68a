// The character select screen's ads: service B set up at start, the banner at the top centre
// (guarded like the title's), and the rewarded video before the game starts.
#include "engine/platform/current_settings.h"
#include "game/frontend/character_select_manager.h"
#include "game/frontend/screen_ads.h"

namespace st::game {

void CharacterSelectManager::InitializeAdServiceB() {
    // Inside the start-up's own guard: a failure here ends the start-up.
    ScreenAdServiceB().Initialize(googleid);
}

void CharacterSelectManager::IntegrationAds() {
    GuardedAdCall([&] {
        ads::AdServiceA& service = ScreenAdServiceA();
        sdkInitialised_ = service.OnInitialized([](const ads::SdkInitialised&) {});
        service.SetSdkKey(platform::CurrentSettings().ads.sdk_key.Reveal());
        service.Initialize();
    });
}

void CharacterSelectManager::InitializeBannerAds() {
    GuardedAdCall([&] {
        ads::AdServiceA& service = ScreenAdServiceA();
        service.CreateBanner(bannerAdUnitId, ads::BannerPosition::TopCenter);
        service.SetBannerBackgroundColour(bannerAdUnitId, ads::kBlack);
    });
}

void CharacterSelectManager::ShowBannerAds() {
    GuardedAdCall([&] { ScreenAdServiceA().ShowBanner(bannerAdUnitId); });
}

void CharacterSelectManager::HideBannerAds() {
    GuardedAdCall([&] { ScreenAdServiceA().HideBanner(bannerAdUnitId); });
}

void CharacterSelectManager::ShowRewardAd_StartGame() {
    if (loading_ || videoShowing_) return;  // one start, one video
    bool shown = false;
    const bool answered = GuardedAdCall([&] {
        ads::AdServiceB& service = ScreenAdServiceB();
        if (!service.IsReady(kRewardedPlacement)) return;
        rewardedShow_ = service.Show(kRewardedPlacement, [this](ads::ShowResult result) {
            HandleShowResult_StartGame(std::int32_t(result));
        });
        shown = videoShowing_ = true;
    });
    // No video ready, or the service failed: the game starts at once.
    if (!answered || !shown) LoadGameScene();
}

void CharacterSelectManager::HandleShowResult_StartGame(std::int32_t result) {
    videoShowing_ = false;
    switch (result) {
        case std::int32_t(ads::ShowResult::Failed): Log::Error("The ad failed to be shown."); break;
        case std::int32_t(ads::ShowResult::Skipped): Log::Info("The ad was skipped before reaching the end."); break;
        case std::int32_t(ads::ShowResult::Finished): Log::Info("The ad was successfully shown"); break;
        default: Log::Info("Playback stopped or an error occurred."); break;
    }
    LoadGameScene();
}

}  // namespace st::game
