// The title screen's banner through the shared ad glue: set up at start, created at the top
// centre on black, shown at once and hidden by the start button. Every call is guarded.
#include "game/frontend/title_manager.h"

namespace st::game {

void TitleManager::IntegrationAds() { ads_.IntegrationAds(); }
void TitleManager::InitializeBannerAds() { ads_.InitializeBannerAds(bannerAdUnitId, ads::BannerPosition::TopCenter); }
void TitleManager::ShowBannerAds() { ads_.ShowBannerAds(bannerAdUnitId); }
void TitleManager::HideBannerAds() { ads_.HideBannerAds(bannerAdUnitId); }

}  // namespace st::game
