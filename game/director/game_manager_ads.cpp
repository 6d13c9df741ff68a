// The director's side of the ad services: everything goes through the shared ad glue; the
// banner is created at the bottom centre and shown only with the menus.
#include <string>

#include "engine/core/log.h"
#include "engine/platform/current_settings.h"
#include "game/director/game_manager.h"

namespace st::game {

void GameManager::InitializeAdServiceBIfNotReady() { ads_.InitializeServiceBIfNotReady(googleid); }
void GameManager::IntegrationAds() { ads_.IntegrationAds(); }
void GameManager::InitializeBannerAds() {
    ads_.InitializeBannerAds(bannerAdUnitId, ads::BannerPosition::BottomCenter, /*again_position=*/true);
}
void GameManager::InitializeRewardedAds() {
    ads_.InitializeRewardedAds(rewardAdUnitId, [this](const ads::RewardReceived& r) {
        OnRewardedAdReceivedRewardEvent(r.ad_unit_id, r.reward);
    });
}
void GameManager::ShowBannerAds() { ads_.ShowBannerAds(bannerAdUnitId); }
void GameManager::HideBannerAds() { ads_.HideBannerAds(bannerAdUnitId); }
void GameManager::LoadRewardedAd() { ads_.LoadRewardedAd(); }


}  // namespace st::game
