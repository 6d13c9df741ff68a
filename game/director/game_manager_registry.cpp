/*
 * Binds the director's fields and operations to text names, and turns its default teleport places
 * into a JSON array. Each binding pairs a name with a member pointer, so listing an operation does
 * not run it. The fields are the links and state the operations share: GoPlace, for one, works
 * through the player, school and camera links bound here. The places table reads the defaults
 * namespace, not a live GameManager.
 */
#include "engine/scene/registry.h"
#include "game/director/game_manager.h"
#include "game/director/tables/game_manager_places.h"
#include "game/persons/person.h"
#include "game/persons/place_info.h"
#include "game/player/player_move_controller.h"

namespace st::game {

ST_REGISTER(GameManager) {
    // InitializeBannerAds, ShowBannerAds and HideBannerAds each pass this id at the moment of the
    // call, so changing it between them would address a different banner.
    c.Field("bannerAdUnitId", &GameManager::bannerAdUnitId);
    c.Field("rewardAdUnitId", &GameManager::rewardAdUnitId);
    c.Field("interstitialAdUnitId", &GameManager::interstitialAdUnitId);
    // Carries the purpose of a rewarded ad from the request to its reward event. ShowRewardedAd
    // does not set it, so the purpose must be stored before that call.
    c.Field("rewardedType", &GameManager::rewardedType);
    c.Field("prevTime", &GameManager::prevTime);
    c.Field("fps", &GameManager::fps);
    c.Field("iHour", &GameManager::iHour);
    c.Field("iMinute", &GameManager::iMinute);
    c.Field("iSecond", &GameManager::iSecond);
    c.Field("googleid", &GameManager::googleid);
    c.Field("appid", &GameManager::appid);
    c.Field("lastCoingetAd", &GameManager::lastCoingetAd);
    c.Field("coingetAdFfequency", &GameManager::coingetAdFfequency);
    c.Field("canvasPlayerInfo", &GameManager::canvasPlayerInfo);
    c.Field("canvasPersonInfo", &GameManager::canvasPersonInfo);
    c.Field("canvasSettings", &GameManager::canvasSettings);
    c.Field("canvasUI", &GameManager::canvasUI);
    c.Field("canvasMenu", &GameManager::canvasMenu);
    c.Field("canvasCommandMenu", &GameManager::canvasCommandMenu);
    // Its active state is the game-over state itself: IsGameOver reads it and keeps no separate
    // flag.
    c.Field("canvasGameOver", &GameManager::canvasGameOver);
    c.Field("canvasBuyRestrant", &GameManager::canvasBuyRestrant);
    c.Field("canvasVendingMachine", &GameManager::canvasVendingMachine);
    c.Field("playerGroup", &GameManager::playerGroup);
    // Must be linked before GoPlace, Continue, CoinGet, SaveGame or LoadGame runs, since they go
    // straight through it.
    c.Field("playerMoveController", &GameManager::playerMoveController);
    c.Field("buttonMessage", &GameManager::buttonMessage);
    c.Field("textMessage", &GameManager::textMessage);
    c.Field("imageComment", &GameManager::imageComment);
    c.Field("textComment", &GameManager::textComment);
    c.Field("textTime", &GameManager::textTime);
    c.Field("schoolInternal", &GameManager::schoolInternal);
    c.Field("schoolOutside", &GameManager::schoolOutside);
    c.Field("chairObjects", &GameManager::chairObjects);
    c.Field("mainCamera", &GameManager::mainCamera);
    c.Field("mainCameraBike", &GameManager::mainCameraBike);
    c.Field("mainCameraCar", &GameManager::mainCameraCar);
    c.Field("mainCameraInner", &GameManager::mainCameraInner);
    // Order matters in the person lists: GoPcRoom takes student positions 1 to 10 and GoToilet 0
    // to 11. Parity picks the entrance, so the student at position 3 starts at entrance 4 and the
    // one at position 2 at entrance 2. An empty entry still holds its position; removing it would
    // shift everyone after it.
    c.Field("policePersonList", &GameManager::policePersonList);
    c.Field("studentPersonList", &GameManager::studentPersonList);
    c.Field("teacherPersonList", &GameManager::teacherPersonList);
    c.Field("iLanguage", &GameManager::iLanguage);
    // Without it SetCharacterFirstPosition logs an error and moves nobody, yet still deactivates
    // each person and marks them as waiting to appear.
    c.Field("placeInfo", &GameManager::placeInfo);

    // The quoted name is separate from the C++ identifier, so renaming a method leaves it
    // unchanged. A lookup by name needs this exact spelling, as in CloseCavasMenu.
    c.Op("LoadLanguage", &GameManager::LoadLanguage);
    c.Op("DisplayCanvasUI", &GameManager::DisplayCanvasUI);
    c.Op("DisplayCanvasMenu", &GameManager::DisplayCanvasMenu);
    c.Op("DisplayCanvasCommandMenu", &GameManager::DisplayCanvasCommandMenu);
    c.Op("DisplayCanvasGameOver", &GameManager::DisplayCanvasGameOver);
    c.Op("DisplayCanvasBuyRestrant", &GameManager::DisplayCanvasBuyRestrant);
    c.Op("DisplayCanvasVendingMachine", &GameManager::DisplayCanvasVendingMachine);
    c.Op("ShowCanvasMenu", &GameManager::ShowCanvasMenu);
    c.Op("CloseCavasMenu", &GameManager::CloseCavasMenu);
    c.Op("ShowCanvasCommandMenu", &GameManager::ShowCanvasCommandMenu);
    c.Op("CloseCanvasCommandMenu", &GameManager::CloseCanvasCommandMenu);
    c.Op("DisplayMessage", &GameManager::DisplayMessage);
    c.Op("CloseMessage", &GameManager::CloseMessage);
    c.Op("DisplayComment", &GameManager::DisplayComment);
    c.Op("CloseComment", &GameManager::CloseComment);
    c.Op("ShowGameOver", &GameManager::ShowGameOver);
    c.Op("SetCharacterModeByTime", &GameManager::SetCharacterModeByTime);

    // Leaves the persons inactive; GoSchool activates them again before sending them off.
    c.Op("SetCharacterFirstPosition", &GameManager::SetCharacterFirstPosition);
    c.Op("GoSchool", &GameManager::GoSchool);
    c.Op("GoHome", &GameManager::GoHome);
    c.Op("GoPcRoom", &GameManager::GoPcRoom);
    c.Op("GoMeetingRoom1F", &GameManager::GoMeetingRoom1F);
    c.Op("GoMeetingRoom2F", &GameManager::GoMeetingRoom2F);
    c.Op("GoRestaurant", &GameManager::GoRestaurant);
    c.Op("GoToilet", &GameManager::GoToilet);
    c.Op("GoBackClassroom", &GameManager::GoBackClassroom);
    c.Op("SetWaitingToAppear", &GameManager::SetWaitingToAppear);
    c.Op("ReportTeacher", &GameManager::ReportTeacher);
    c.Op("ReportPolice", &GameManager::ReportPolice);
    // Compares squared distances, so the limit is squared too: an offset of 3 and 4 on two axes
    // counts as 25, not 5. Teachers already in Attack mode are passed over.
    c.Op("StartDispatchVicinity", &GameManager::StartDispatchVicinity);
    c.Op("ExecuteCommand", &GameManager::ExecuteCommand);
    c.Op("ExecutionEvent", &GameManager::ExecutionEvent);

    c.Op("SaveGame", &GameManager::SaveGame);
    // Overwrites all nine player figures, so progress since the last save is lost.
    c.Op("LoadGame", &GameManager::LoadGame);
    c.Op("SaveLanguage", &GameManager::SaveLanguage);
    c.Op("ChangeLanguage", &GameManager::ChangeLanguage);

    // Takes a zero-based place number; a negative one or one past the end changes nothing.
    c.Op("GoPlace", &GameManager::GoPlace);
    c.Op("SwitchSchoolInner", &GameManager::SwitchSchoolInner);
    c.Op("SwitchCafeInner", &GameManager::SwitchCafeInner);
    c.Op("SwitchBarInner", &GameManager::SwitchBarInner);
    c.Op("SwitchPoolInner", &GameManager::SwitchPoolInner);

    c.Op("GoTitle", &GameManager::GoTitle);
    c.Op("Continue", &GameManager::Continue);
    c.Op("RestartAd", &GameManager::RestartAd);
    c.Op("ShowRewardedAdContinue", &GameManager::ShowRewardedAdContinue);
    c.Op("ShowRewardedCoinGet", &GameManager::ShowRewardedCoinGet);
    c.Op("CoinGet", &GameManager::CoinGet);
    c.Op("ShowRewardedAd", &GameManager::ShowRewardedAd);
    c.Op("ShowRewardedAd_GetClothes", &GameManager::ShowRewardedAd_GetClothes);
    c.Op("ShowRewardedAd_GetHairStyle", &GameManager::ShowRewardedAd_GetHairStyle);
    c.Op("ShowRewardedAd_Continue", &GameManager::ShowRewardedAd_Continue);
    c.Op("ShowRewardedAd_EarnMoney", &GameManager::ShowRewardedAd_EarnMoney);
    c.Op("PushContinueButton", &GameManager::PushContinueButton);
    c.Op("PushEarnMoneyButton", &GameManager::PushEarnMoneyButton);
    c.Op("PushRewardClothesButton", &GameManager::PushRewardClothesButton);
    c.Op("PushRewardHairStyleButton", &GameManager::PushRewardHairStyleButton);

    c.Op("IntegrationAds", &GameManager::IntegrationAds);
    c.Op("InitializeBannerAds", &GameManager::InitializeBannerAds);
    // Hands over the callback that leads to OnRewardedAdReceivedRewardEvent, which then grants
    // what rewardedType names.
    c.Op("InitializeRewardedAds", &GameManager::InitializeRewardedAds);
    c.Op("ShowBannerAds", &GameManager::ShowBannerAds);
    c.Op("HideBannerAds", &GameManager::HideBannerAds);
    c.Op("LoadRewardedAd", &GameManager::LoadRewardedAd);
}

// The director's teleport places in go-list order: position, heading (degrees) and kind.
ST_REGISTER_TABLE(Places, "places") {
    namespace d = game_manager_defaults;
    Json places = Json::array();
    // The position list sets the count, so the rotation and type lists must be at least as long.
    for (std::size_t i = 0; i < d::places.size(); ++i) {
        const Vec3 p = d::places[i];
        // Gives null for a value without a name; the entry then stores the plain number. Both
        // branches are wrapped in Json because a text pointer and a number share no common type.
        const char* kind = EnumNameOf<PlaceType>(ToInt(d::places_type[i]));
        places.push_back({{"position", Json::array({p.x, p.y, p.z})},
                          {"rotation", d::places_rotation[i]},
                          {"type", kind ? Json(kind) : Json(ToInt(d::places_type[i]))}});
    }
    return places;
}

}  // namespace st::game
