#pragma once
// GameManager: the director of the game scene, on an object below "Root". It keeps the game
// clock, switches the scene's panels, holds the lists of students, teachers and police and
// sends them on their trips: at start-up everyone is hidden at the subway and sent to school;
// afterwards only the menus and the persons' reports move them. The player reaches it through
// DirectorLink, the persons through PersonDirectorLink.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/frontend/ad_glue.h"
#include "game/shared/director_enums.h"
#include "game/shared/director_link.h"
#include "game/shared/person_director_link.h"
#include "game/shared/reference_report.h"

namespace st::game {

class Person;
class PlaceInfo;
class PlayerMoveController;

class GameManager : public Behaviour, public DirectorLink, public PersonDirectorLink {
    ST_COMPONENT(GameManager)
public:
    using PlaceType = game::PlaceType;

    // After every person's start-up (persons run at -100).
    static constexpr int kExecutionOrder = 0;
    int ExecutionOrder() const override { return kExecutionOrder; }

    static constexpr int kPlaceCount = 25;
    // Squared distance from a hurt person within which teachers are sent after the player.
    static constexpr float kVicinitySqrDistance = 10.0f;

    GameManager();
    void Start() override;
    void Update() override;  // the clock

    // Panels and overlays.
    void LoadLanguage();
    void DisplayCanvasUI(bool flag);
    void DisplayCanvasMenu(bool flag);
    void DisplayCanvasCommandMenu(bool flag);
    void DisplayCanvasGameOver(bool flag);
    void DisplayCanvasBuyRestrant(bool flag);
    void DisplayCanvasVendingMachine(bool flag);
    void ShowCanvasMenu();
    void CloseCavasMenu();
    void ShowCanvasCommandMenu();
    void CloseCanvasCommandMenu();
    void DisplayMessage(std::string msg);
    void CloseMessage();
    void DisplayComment(std::string comment) override;
    void CloseComment() override;
    void SetCharacterModeByTime();

    // The day's schedule and the dispatch of persons.
    void SetCharacterFirstPosition();
    void GoSchool();
    void GoHome();
    void GoPcRoom();
    void GoMeetingRoom1F();
    void GoMeetingRoom2F();
    void GoRestaurant();
    void GoToilet();
    void GoBackClassroom();
    void SetWaitingToAppear();
    void ReportTeacher() override;
    void ReportPolice() override;
    void StartDispatchVicinity(Vec3 position) override;
    void ExecuteCommand(int iCommandId);
    void ExecutionEvent(int iEventid);
    Sequence WaitVanish(float fSeconds);

    // Saved progress (the language is saved by the title screen).
    void SaveGame();
    void LoadGame();
    void SaveLanguage();
    void ChangeLanguage();

    // Places and the school's inside.
    void GoPlace(int iPlaceNo);
    void SwitchSchoolInner(bool flag);
    void SwitchCafeInner(bool flag);
    void SwitchBarInner(bool flag);
    void SwitchPoolInner(bool flag);

    // Game over, continue and rewards.
    static constexpr const char* kTitleScene = "TitleScene";
    static constexpr int kRewardMoney = 1000;
    // Game over: every person idle, the game UI hidden and the game-over panel shown.
    void ShowGameOver() override;
    void GoTitle();
    void Continue();
    void RestartAd();
    void ShowRewardedAdContinue();
    void ShowRewardedCoinGet();
    void CoinGet();
    void ShowRewardedAd();
    void ShowRewardedAd_GetClothes();
    void ShowRewardedAd_GetHairStyle();
    void ShowRewardedAd_Continue();
    void ShowRewardedAd_EarnMoney();
    void PushContinueButton();
    void PushEarnMoneyButton();
    void PushRewardClothesButton();
    void PushRewardHairStyleButton();
    // Whether the game-over panel is up.
    bool IsGameOver() const;
    // The player's language switch writes iLanguage.
    void WriteDirectorLanguage(int language) override { iLanguage = language; }
    // A text table of the MessageData on the object "MessageData".
    std::vector<std::string> Table(std::string_view name) const override;

    // Ad services, through the shared ad glue: the banner sits at the bottom centre and shows
    // only while a menu is open; a rewarded ad is kept loaded (failed loads retried with a
    // growing wait, "LoadRewardedAd" by name).
    void IntegrationAds();
    void InitializeBannerAds();
    void InitializeRewardedAds();
    void ShowBannerAds();
    void HideBannerAds();
    void LoadRewardedAd();
    AdGlue& ads() { return ads_; }

    // Fields, in declared order.
    std::string bannerAdUnitId;  // ad-unit identifiers come from the build's ad settings
    std::string rewardAdUnitId;
    std::string interstitialAdUnitId;

private:
    // retryAttempt, the count of rewarded loads failed in a row, lives in ads_.
    int retryAttempt_InterStital = 0;

public:
    RewardedType rewardedType = RewardedType::None;

private:
    int frameCount = 0;

public:
    float prevTime = 0;
    float fps = 0;
    int iHour = 0;
    int iMinute = 0;
    int iSecond = 0;
    std::string googleid;
    std::string appid;
    float lastCoingetAd = 999.9f;
    float coingetAdFfequency = 60;
    Ref<GameObject> canvasPlayerInfo;
    Ref<GameObject> canvasPersonInfo;
    Ref<GameObject> canvasSettings;
    Ref<GameObject> canvasUI;
    Ref<GameObject> canvasMenu;
    Ref<GameObject> canvasCommandMenu;
    Ref<GameObject> canvasGameOver;
    Ref<GameObject> canvasBuyRestrant;
    Ref<GameObject> canvasVendingMachine;
    Ref<GameObject> playerGroup;
    Ref<PlayerMoveController> playerMoveController;
    Ref<Button> buttonMessage;
    Ref<Text> textMessage;
    Ref<Image> imageComment;
    Ref<Text> textComment;
    Ref<Text> textTime;
    Ref<GameObject> schoolInternal;
    Ref<GameObject> schoolOutside;
    Ref<GameObject> chairObjects;
    Ref<GameObject> mainCamera;
    Ref<GameObject> mainCameraBike;
    Ref<GameObject> mainCameraCar;
    Ref<GameObject> mainCameraInner;
    List<Ref<Person>> policePersonList;
    List<Ref<Person>> studentPersonList;
    List<Ref<Person>> teacherPersonList;

private:
    std::array<Vec3, kPlaceCount> places{};
    std::array<float, kPlaceCount> places_rotation{};
    std::array<PlaceType, kPlaceCount> places_type{};

public:
    int iLanguage = 0;
    Ref<PlaceInfo> placeInfo;

    int FrameCount() const { return frameCount; }

private:
    void InitializeAdServiceBIfNotReady();
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const ads::Reward& reward);
    void HandleShowResultContinue(ads::ShowResult result);
    void HandleShowResultCoinget(ads::ShowResult result);
    void KeepReward();
    // Shows or hides a panel; a panel the scene did not set is reported once and skipped.
    void SetShown(const Ref<GameObject>& panel, const char* field, bool shown);
    template <class W>
    void SetWidgetShown(const Ref<W>& widget, const char* field, bool shown);
    void StepClock();
    void ToastByLanguage(const char* japanese, const char* english);
    // Places a person hidden at subway entrance k, waiting to appear.
    void PlaceAtEntrance(Person& person, int entrance);
    void SendPersonToSchool(Person& person, const char* kind_no, const char* kind_name, bool reactivate);

    ReferenceReport missing_;
    AdGlue ads_{*this, AdGuard::Unguarded};
};

}  // namespace st::game
