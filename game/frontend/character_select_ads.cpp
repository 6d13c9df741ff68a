// The character select screen's ads through the shared ad glue: service B set up at start,
// the banner at the top centre (guarded like the title's), and the rewarded video before the
// game starts, whose result callback has this screen's own log lines.
#include "game/frontend/character_select_manager.h"

#include "engine/core/log.h"

namespace st::game {

void CharacterSelectManager::InitializeAdServiceB() { startUpAds_.InitializeServiceB(googleid); }

void CharacterSelectManager::IntegrationAds() { ads_.IntegrationAds(); }
void CharacterSelectManager::InitializeBannerAds() {
    ads_.InitializeBannerAds(bannerAdUnitId, ads::BannerPosition::TopCenter);
}
void CharacterSelectManager::ShowBannerAds() { ads_.ShowBannerAds(bannerAdUnitId); }
void CharacterSelectManager::HideBannerAds() { ads_.HideBannerAds(bannerAdUnitId); }

void CharacterSelectManager::ShowRewardAd_StartGame() {
    if (loading_ || videoShowing_) return;  // one start, one video
    videoShowing_ = ads_.ShowRewardedVideo(
        [this](ads::ShowResult result) { HandleShowResult_StartGame(std::int32_t(result)); });
    // No video ready, or the service failed (logged): the game starts at once.
    if (!videoShowing_) LoadGameScene();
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
