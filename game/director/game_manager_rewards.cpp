// Game over, continue and the rewards of the ads. Service B plays the continue and coin videos
// with a result callback; service A's rewarded ad grants what rewardedType names when its
// reward event arrives. Loading and retrying ads is the ad glue's.
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/director/game_manager.h"
#include "game/frontend/toast_util.h"
#include "game/player/player_move_controller.h"
#include "game/shared/language.h"

namespace st::game {

void GameManager::GoTitle() { Engine::Current()->System<SceneManager>().LoadScene(kTitleScene); }

void GameManager::Continue() {
    playerMoveController->Relieve();
    DisplayCanvasUI(true);
    DisplayCanvasGameOver(false);
}

bool GameManager::IsGameOver() const { return canvasGameOver && canvasGameOver->activeSelf(); }

// ---- service B: continue and coins -----------------------------------------------------------

void GameManager::RestartAd() { ShowRewardedAdContinue(); }

void GameManager::ShowRewardedAdContinue() {
    if (ads_.ShowRewardedVideo([this](ads::ShowResult r) { HandleShowResultContinue(r); })) return;
    Log::Info("広告が再生できない");
    Continue();
}

void GameManager::HandleShowResultContinue(ads::ShowResult result) {
    if (AdGlue::LogShowResult(result)) Continue();
}

void GameManager::ShowRewardedCoinGet() {
    if (ads_.ShowRewardedVideo([this](ads::ShowResult r) { HandleShowResultCoinget(r); })) return;
    if (IsKnownLanguage(iLanguage)) {
        const char* text = iLanguage == kLanguageJapanese ? "広告が再生できない" : "Ads cannot be played";
        Log::Info(text);
        ToastUtil::Toast(*this, text);
    }
    // Without an ad the game goes on only for a player who is down: a living player is not
    // healed for nothing.
    if (IsGameOver()) Continue();
}

void GameManager::HandleShowResultCoinget(ads::ShowResult result) {
    if (AdGlue::LogShowResult(result)) CoinGet();
}

void GameManager::CoinGet() {
    ToastByLanguage("1000円手に入れた", "I got 1000 yen");
    playerMoveController->GetMoney(kRewardMoney);
    KeepReward();
}

// ---- service A: rewarded ad and its four purposes ------------------------------------------

void GameManager::ShowRewardedAd() { ads_.ShowRewardedAd(); }

void GameManager::ShowRewardedAd_GetClothes() {
    ToastByLanguage("広告再生後に衣服をゲットできます", "Get a clothes after playing an ad");
    rewardedType = RewardedType::GetClothes;
    ShowRewardedAd();
}

void GameManager::ShowRewardedAd_GetHairStyle() {
    ToastByLanguage("広告再生後に髪型をゲットできます", "Get a hairstyle after playing an ad");
    rewardedType = RewardedType::GetHairStyle;
    ShowRewardedAd();
}

void GameManager::ShowRewardedAd_Continue() {
    ToastByLanguage("広告再生後に再開します", "Resume the game after playing the ad");
    rewardedType = RewardedType::Continue;
    ShowRewardedAd();
}

void GameManager::ShowRewardedAd_EarnMoney() {
    rewardedType = RewardedType::EarnMoney;
    ShowRewardedAd();
}

void GameManager::PushContinueButton() { ShowRewardedAd_Continue(); }
void GameManager::PushEarnMoneyButton() {
    rewardedType = RewardedType::EarnMoney;
    ShowRewardedAd();
}
void GameManager::PushRewardClothesButton() { ShowRewardedAd_GetClothes(); }
void GameManager::PushRewardHairStyleButton() { ShowRewardedAd_GetHairStyle(); }

void GameManager::OnRewardedAdReceivedRewardEvent(const std::string&, const ads::Reward&) {
    Log::Info("リワード広告が無事に再生された");
    switch (rewardedType) {
        case RewardedType::Continue:
            ToastByLanguage("ゲームを再開します", "Resume the game");
            Continue();
            break;
        case RewardedType::EarnMoney:
            ToastByLanguage("1000円手に入れた", "I got 1000 yen.");
            playerMoveController->GetMoney(kRewardMoney);  // adds to iMoney, without overflowing
            KeepReward();
            break;
        default:
            break;  // the clothes and hairstyle offers grant nothing yet
    }
}

// Money the player watched an ad for is kept at once: leaving for the title without pressing
// "Save" must not lose it.
void GameManager::KeepReward() { SaveGame(); }

}  // namespace st::game
