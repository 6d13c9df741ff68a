// The director's side of the ad services. No ad service is attached to this build yet, so each
// step writes one line saying so and the game goes on without ads; the glue to the services
// replaces these bodies.
#include <string>

#include "engine/core/log.h"
#include "game/director/game_manager.h"

namespace st::game {

void GameManager::NoAdService(const char* operation) const {
    Log::Info(std::string("GameManager::") + operation + ": no ad service attached");
}

void GameManager::InitializeAdServiceBIfNotReady() { NoAdService("InitializeAdServiceBIfNotReady"); }
void GameManager::IntegrationAds() { NoAdService("IntegrationAds"); }
void GameManager::InitializeBannerAds() { NoAdService("InitializeBannerAds"); }
void GameManager::InitializeRewardedAds() { NoAdService("InitializeRewardedAds"); }
void GameManager::ShowBannerAds() { NoAdService("ShowBannerAds"); }
void GameManager::HideBannerAds() { NoAdService("HideBannerAds"); }

}  // namespace st::game
