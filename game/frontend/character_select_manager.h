#pragma once
// CharacterSelectManager: the character select screen ("CharacterSelectScene"). A carousel
// shows one character model at a time (previous / next wrap around); a start operation hands
// the shown character's number to the game through Information and loads "GameScene" under a
// loading bar. The screen also shows the cross-promotion panel and a banner at the top centre;
// calls into the ad services are guarded ("Exception:" and the failure's text in the log).
//
// Browsing: the carousel's canvas, buttons and the panel visible, the loading canvas hidden.
// Loading: entered once by any start operation; the carousel's buttons are gone, and further
// start requests are ignored until the next scene replaces this one.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/service_a.h"
#include "engine/ads/service_b.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/widgets.h"
#include "game/frontend/ad_glue.h"
#include "game/shared/character_link.h"

namespace st::game {

class SelectOther;

class CharacterSelectManager : public Behaviour {
    ST_COMPONENT(CharacterSelectManager)
public:
    static constexpr const char* kGameScene = "GameScene";
    static constexpr const char* kLoadingScene = "NowLoading";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr std::int32_t kStartIndex = 1;

    CharacterSelectManager();  // ad identifiers from the build's ad settings
    void Start() override;

    // The carousel's buttons.
    void ButtonPrev();
    void ButtonNext();
    void ButtonStart();

    // Start operations.
    void LoadGameScene();
    void LoadNextScene();
    void GotoNowloadingScene();
    void ShowRewardAd_StartGame();
    void HandleShowResult_StartGame(std::int32_t result);

    void SetCharacter();
    void DisplayCanvasUI(bool flag);
    void DisplayCanvasNowLoading(bool flag);

    // Ad service A, guarded.
    void IntegrationAds();
    void InitializeBannerAds();
    void ShowBannerAds();
    void HideBannerAds();
    // The ad services to use instead of the program's (tests); before the start-up.
    void UseAdServices(ads::AdServiceA& a, ads::AdServiceB& b) {
        ads_.UseServices(a, b);
        startUpAds_.UseServices(a, b);
    }

    bool loading() const { return loading_; }

    List<Ref<CharacterLink>> characterList;  // Character models
    std::int32_t iSelectedCharacterId = kStartIndex;
    std::int32_t iSelectedCharacterNo = 1;
    Ref<CharacterLink> selectedCharacter;
    Ref<Button> buttonPrev;
    Ref<Button> buttonNext;
    Ref<Button> buttonStart;
    Ref<GameObject> canvasUI;
    Ref<GameObject> canvasNowLoading;
    Ref<st::Slider> sliderNowLoading;
    Ref<GameObject> LoadingUi;
    Ref<st::Slider> Slider;  // named as scene files name it; the type is qualified
    Ref<Text> textProgress;
    std::shared_ptr<AsyncSceneLoad> async;
    Ref<SelectOther> selectOther;
    std::string bannerAdUnitId;
    std::string googleid;

private:
    void SelectStartingCharacter();
    void Select(std::int32_t index);
    void HideCarouselButtons();
    bool BeginLoading();  // false when a start is already under way
    void InitializeAdServiceB();
    Sequence LoadGameSequence();
    Sequence LoadNextSequence();
    void LoadFailed();

    AdGlue ads_{*this, AdGuard::Guarded};
    // Service B's start-up runs inside the start-up's own guard, which ends the start-up on a
    // failure there.
    AdGlue startUpAds_{*this, AdGuard::Unguarded};
    bool loading_ = false;
    bool videoShowing_ = false;  // a rewarded video was asked for and has not answered
};

// The percent text of the loading panel for a bar value in 0..1: "0%" to "100%".
std::string LoadingPercentText(float barValue);

}  // namespace st::game
