// The title screen's banner: set up the service, create the banner at the top centre on
// black, show it at start and hide it on the start button. Every call is guarded.
#include "engine/platform/current_settings.h"
#include "game/frontend/screen_ads.h"
#include "game/frontend/title_manager.h"

namespace st::game {

void TitleManager::IntegrationAds() {
    GuardedAdCall([&] {
        ads::AdServiceA& service = ScreenAdServiceA();
        sdkInitialised_ = service.OnInitialized([](const ads::SdkInitialised&) {});
        service.SetSdkKey(platform::CurrentSettings().ads.sdk_key.Reveal());
        service.Initialize();
    });
}

void TitleManager::InitializeBannerAds() {
    GuardedAdCall([&] {
        ads::AdServiceA& service = ScreenAdServiceA();
        service.CreateBanner(bannerAdUnitId, ads::BannerPosition::TopCenter);
        service.SetBannerBackgroundColour(bannerAdUnitId, ads::kBlack);
    });
}

void TitleManager::ShowBannerAds() {
    GuardedAdCall([&] { ScreenAdServiceA().ShowBanner(bannerAdUnitId); });
}

void TitleManager::HideBannerAds() {
    GuardedAdCall([&] { ScreenAdServiceA().HideBanner(bannerAdUnitId); });
}

}  // namespace st::game
