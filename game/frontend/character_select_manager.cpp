/*
 * Runs a wrap-around character carousel and the start operations that leave it for the game.
 * Browsing goes through Select, which records the choice, and SetCharacter, which makes it
 * visible. Each start path passes BeginLoading, whose loading_ flag lets one load run at a time,
 * and copies iSelectedCharacterNo into Information before asking for a scene. Background loads
 * move their bars frame by frame in a Sequence; a failed load ends in LoadFailed, which returns
 * the screen to browsing.
 */
#include "game/frontend/character_select_manager.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/current_settings.h"
#include "engine/scene/registry.h"
#include "engine/store/store_system.h"
#include "game/frontend/captions.h"
#include "game/frontend/information.h"
#include "game/frontend/nowloading.h"
#include "game/frontend/saved_language.h"
#include "game/frontend/select_other.h"

namespace st::game {

// Non-finite values become 0 first, because clamp lets NaN through and converting NaN to int is
// undefined. The 1e-4 makes up for float rounding before the floor: a product of 56.99999 gives
// "57%", while 0.999 still gives "99%".
std::string LoadingPercentText(float barValue) {
    const float value = std::isfinite(barValue) ? std::clamp(barValue, 0.0f, 1.0f) : 0.0f;
    return std::to_string(int(std::floor(value * 100.0f + 1e-4f))) + "%";
}

CharacterSelectManager::CharacterSelectManager()
    : bannerAdUnitId(platform::CurrentSettings().ads.banner_ad_unit_id),
      googleid(platform::CurrentSettings().ads.game_id) {}

void CharacterSelectManager::Start() {
    // The captions in the language chosen on the title, before anything that may fail.
    ApplyCaptions(gameObject().scene(), LoadSavedLanguage(GameSaveStore()));
    // One guard around the whole start-up: a failure ends it where it happened.
    try {
        selectOther->gameObject().SetActive(true);
        // This goes through the unguarded glue, so an exception lands in the catch below, and no
        // character is selected and no banner requested.
        InitializeAdServiceB();
        LoadingUi->SetActive(false);
        SelectStartingCharacter();
        SetCharacter();
        DisplayCanvasUI(true);
        DisplayCanvasNowLoading(false);
        IntegrationAds();
        InitializeBannerAds();
        ShowBannerAds();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception:") + e.what());
    }
}

// With two or more characters the start is index 1; with one it falls back to index 0. With none
// the selection fields keep their values, and SetCharacter's loop has nothing to do.
void CharacterSelectManager::SelectStartingCharacter() {
    const int count = characterList.Count();
    if (count >= 2) {
        // The list is ordered by number, so the character at the starting index is number 1;
        // its own number is taken so that what starts is always what is shown.
        Select(kStartIndex);
        return;
    }
    Log::Error("CharacterSelectManager: characterList holds " + std::to_string(count) +
               " character(s), at least two are needed; " +
               (count == 1 ? "showing the only one" : "no character to show"));
    if (count == 1) Select(0);
}

// Keeps object, number and index in step and leaves visibility to SetCharacter. The index is not
// checked here: callers must pass 0 to Count() - 1.
void CharacterSelectManager::Select(std::int32_t index) {
    selectedCharacter = characterList[index];
    iSelectedCharacterNo = selectedCharacter->CharacterNo();
    iSelectedCharacterId = index;
}

void CharacterSelectManager::SetCharacter() {
    Log::Info("SetCharacter #111");
    for (int i = 0; i < characterList.Count(); ++i)
        characterList[i]->Object().SetActive(i == iSelectedCharacterId);
}

// Wraps to the end: with three characters, index 0 goes to 2. The empty check must come first,
// since Select would index a list without entries.
void CharacterSelectManager::ButtonPrev() {
    const int count = characterList.Count();
    if (count == 0) return;
    Select(iSelectedCharacterId < 1 ? count - 1 : iSelectedCharacterId - 1);
    SetCharacter();
}

// Wraps to the front: with three characters, index 2 goes to 0.
void CharacterSelectManager::ButtonNext() {
    const int count = characterList.Count();
    if (count == 0) return;
    Select(iSelectedCharacterId < count - 1 ? iSelectedCharacterId + 1 : 0);
    SetCharacter();
}

// The flag is tested before the banner is touched, so a press during a load has no effect at all.
void CharacterSelectManager::ButtonStart() {
    if (loading_) return;
    HideBannerAds();
    LoadGameScene();
}

void CharacterSelectManager::DisplayCanvasUI(bool flag) { canvasUI->SetActive(flag); }
void CharacterSelectManager::DisplayCanvasNowLoading(bool flag) { canvasNowLoading->SetActive(flag); }

void CharacterSelectManager::HideCarouselButtons() {
    buttonNext->gameObject().SetActive(false);
    buttonPrev->gameObject().SetActive(false);
    buttonStart->gameObject().SetActive(false);
}

// Callers must stop on false. Only LoadFailed clears the flag again, so after a successful load no
// second start gets through.
bool CharacterSelectManager::BeginLoading() {
    if (loading_) return false;
    loading_ = true;
    return true;
}

// Shared by the start button and the rewarded video's result. If both arrive, the second finds
// loading_ set and does nothing.
void CharacterSelectManager::LoadGameScene() {
    if (!BeginLoading()) return;
    HideCarouselButtons();
    selectOther->gameObject().SetActive(false);
    DisplayCanvasNowLoading(true);
    StartSequence(LoadGameSequence());
}

void CharacterSelectManager::LoadNextScene() {
    if (!BeginLoading()) return;
    HideCarouselButtons();
    LoadingUi->SetActive(true);
    StartSequence(LoadNextSequence());
}

void CharacterSelectManager::GotoNowloadingScene() {
    if (!BeginLoading()) return;
    HideCarouselButtons();
    // The loading scene starts the game with whatever Information holds, so the shown
    // character is written here as on the other start paths.
    Information::iSelectedCharacterNo = iSelectedCharacterNo;
    // Only the loading scene is requested here; its Nowloading behaviour then loads the game scene
    // in the background. A missing engine counts as a failed load.
    Engine* engine = gameObject().scene().engine();
    if (!engine || !engine->System<SceneManager>().LoadScene(kLoadingScene)) {
        Log::Error(std::string("CharacterSelectManager: ") + kLoadingScene + " did not load");
        LoadFailed();
    }
}

Sequence CharacterSelectManager::LoadGameSequence() {
    Information::iSelectedCharacterNo = iSelectedCharacterNo;
    Engine* engine = gameObject().scene().engine();
    if (!engine) co_return;
    async = engine->System<SceneManager>().LoadSceneAsync(kGameScene);
    // Yielding once per pass lets frames go by while the load runs; the outcome is read only after
    // the loop.
    while (!async->isDone()) {
        sliderNowLoading->SetValue(async->progress());  // as reported: it rests at 0.9
        co_await NextFrame();
    }
    if (async->failed()) LoadFailed();
}

Sequence CharacterSelectManager::LoadNextSequence() {
    Information::iSelectedCharacterNo = iSelectedCharacterNo;
    Engine* engine = gameObject().scene().engine();
    if (!engine) co_return;
    async = engine->System<SceneManager>().LoadSceneAsync(kGameScene);
    while (!async->isDone()) {
        // Rescaled so that the bar can fill: progress 0.45 shows 0.5 and "50%", and 0.9 shows 1
        // and "100%".
        const float value = LoadingBarValue(async->progress());
        Slider->SetValue(value);
        textProgress->text = LoadingPercentText(value);
        co_await NextFrame();
    }
    if (async->failed()) LoadFailed();
}

void CharacterSelectManager::LoadFailed() {
    // Back to browsing, so the player can try again rather than face a bar that never ends.
    Log::Error(std::string("CharacterSelectManager: ") + kGameScene + " did not load");
    loading_ = false;
    buttonNext->gameObject().SetActive(true);
    buttonPrev->gameObject().SetActive(true);
    buttonStart->gameObject().SetActive(true);
    selectOther->gameObject().SetActive(true);
    // Both loading displays are switched off, because each start path can end here and the method
    // is not told which one was open.
    LoadingUi->SetActive(false);
    DisplayCanvasNowLoading(false);
}

// Scene files refer to members by these strings, so a string must stay the same when its C++
// member is renamed. The loading_ and videoShowing_ flags are left out and start false with each
// new object.
ST_REGISTER(CharacterSelectManager) {
    c.Field("characterList", &CharacterSelectManager::characterList);
    c.Field("iSelectedCharacterId", &CharacterSelectManager::iSelectedCharacterId);
    c.Field("iSelectedCharacterNo", &CharacterSelectManager::iSelectedCharacterNo);
    c.Field("selectedCharacter", &CharacterSelectManager::selectedCharacter);
    c.Field("buttonPrev", &CharacterSelectManager::buttonPrev);
    c.Field("buttonNext", &CharacterSelectManager::buttonNext);
    c.Field("buttonStart", &CharacterSelectManager::buttonStart);
    c.Field("canvasUI", &CharacterSelectManager::canvasUI);
    c.Field("canvasNowLoading", &CharacterSelectManager::canvasNowLoading);
    c.Field("sliderNowLoading", &CharacterSelectManager::sliderNowLoading);
    c.Field("LoadingUi", &CharacterSelectManager::LoadingUi);
    c.Field("Slider", &CharacterSelectManager::Slider);
    c.Field("textProgress", &CharacterSelectManager::textProgress);
    c.Field("selectOther", &CharacterSelectManager::selectOther);
    c.Field("bannerAdUnitId", &CharacterSelectManager::bannerAdUnitId);
    c.Field("googleid", &CharacterSelectManager::googleid);
    c.Op("ButtonPrev", &CharacterSelectManager::ButtonPrev);
    c.Op("ButtonNext", &CharacterSelectManager::ButtonNext);
    c.Op("ButtonStart", &CharacterSelectManager::ButtonStart);
    c.Op("LoadGameScene", &CharacterSelectManager::LoadGameScene);
    c.Op("LoadNextScene", &CharacterSelectManager::LoadNextScene);
    c.Op("GotoNowloadingScene", &CharacterSelectManager::GotoNowloadingScene);
    c.Op("ShowRewardAd_StartGame", &CharacterSelectManager::ShowRewardAd_StartGame);
    c.Op("HandleShowResult_StartGame", &CharacterSelectManager::HandleShowResult_StartGame);
    c.Op("SetCharacter", &CharacterSelectManager::SetCharacter);
    c.Op("DisplayCanvasUI", &CharacterSelectManager::DisplayCanvasUI);
    c.Op("DisplayCanvasNowLoading", &CharacterSelectManager::DisplayCanvasNowLoading);
    c.Op("IntegrationAds", &CharacterSelectManager::IntegrationAds);
    c.Op("InitializeBannerAds", &CharacterSelectManager::InitializeBannerAds);
    c.Op("ShowBannerAds", &CharacterSelectManager::ShowBannerAds);
    c.Op("HideBannerAds", &CharacterSelectManager::HideBannerAds);
}

}  // namespace st::game
