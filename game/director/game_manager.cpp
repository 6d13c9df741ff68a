/*
 * Brings the game scene to its starting state, then runs the clock and switches the panels. Start
 * finds the player, loads the language and any save, sets the panels and cameras, and only then
 * places the persons and sends them to school. After that, Update advances the clock by at most
 * one tick a frame and writes it to textTime. Panel changes go through SetShown or SetWidgetShown,
 * which share missing_ to report an unset reference and then carry on. The ShowCanvas and
 * CloseCanvas pairs of the menus also switch the banner.
 */
#include "game/director/game_manager.h"

#include <limits>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/current_settings.h"
#include "engine/store/store_system.h"
#include "game/director/game_clock.h"
#include "game/director/tables/game_manager_places.h"
#include "game/director/saved_progress.h"
#include "game/frontend/captions.h"
#include "game/shared/save_keys.h"
#include "game/persons/place_info.h"
#include "game/player/player_move_controller.h"

namespace st::game {

GameManager::GameManager() {
    // The ad identifiers' creation values are the build's ad settings; a scene may replace them.
    const platform::AdSettings& settings = platform::CurrentSettings().ads;
    bannerAdUnitId = settings.banner_ad_unit_id;
    rewardAdUnitId = settings.reward_ad_unit_id;
    googleid = settings.game_id;
    namespace d = game_manager_defaults;
    // std::copy does not check the destination's size, so each default table may hold at most
    // kPlaceCount (25) entries.
    std::copy(d::places.begin(), d::places.end(), places.begin());
    std::copy(d::places_rotation.begin(), d::places_rotation.end(), places_rotation.begin());
    std::copy(d::places_type.begin(), d::places_type.end(), places_type.begin());
}

void GameManager::Start() {
    InitializeAdServiceBIfNotReady();

    playerGroup = FindObject("PlayerGroup");
    // Without a PlayerGroup this is skipped and a controller set by the scene stays, so the error
    // below appears only when neither source gave one.
    if (playerGroup) playerMoveController = playerGroup->GetComponentInChildren<PlayerMoveController>();
    if (!playerMoveController)
        Log::Error(gameObject().Path() + " GameManager: no PlayerMoveController below an object named \"PlayerGroup\"");

    LoadLanguage();
    // The saved progress comes back where a player expects it, when the game starts; without a
    // save the player keeps the controller's starting figures (money and names included).
    if (playerMoveController && HasSavedProgress(GameSaveStore())) LoadGame();

    DisplayCanvasUI(true);
    DisplayCanvasMenu(false);
    DisplayCanvasBuyRestrant(false);
    DisplayCanvasVendingMachine(false);
    DisplayCanvasGameOver(false);

    SetWidgetShown(buttonMessage, "buttonMessage", false);
    SetWidgetShown(imageComment, "imageComment", false);

    // Play begins outdoors: the building's outside is shown, its inside is hidden, and mainCamera
    // is the only one of the four cameras switched on.
    SetShown(schoolOutside, "schoolOutside", true);
    SetShown(schoolInternal, "schoolInternal", false);
    SetShown(mainCamera, "mainCamera", true);
    SetShown(mainCameraBike, "mainCameraBike", false);
    SetShown(mainCameraCar, "mainCameraCar", false);
    SetShown(mainCameraInner, "mainCameraInner", false);
    SetShown(chairObjects, "chairObjects", true);

    Log::Info("GameManager::これから PlaceInfoをセットする");
    GameObject* holder = FindObject("PlaceInfo");
    placeInfo = holder ? holder->GetComponentInChildren<PlaceInfo>() : nullptr;
    if (!placeInfo) Log::Error(gameObject().Path() + " GameManager: no PlaceInfo on an object named \"PlaceInfo\"");

    // Set after LoadGame, so the day starts at 08:30 whatever the scene or a save put in these
    // fields. iSecond counts clock ticks, not seconds.
    iSecond = 0;
    frameCount = 0;
    prevTime = 0;
    iHour = 8;
    iMinute = 30;

    Log::Info("GameManager::キャラクターの初期配置をする");
    // Has to come before GoSchool at the end of Start, which sends off the persons this has placed
    // at the subway.
    SetCharacterFirstPosition();

    IntegrationAds();
    InitializeBannerAds();
    InitializeRewardedAds();

    GoSchool();
}

// ---- clock -----------------------------------------------------------------------------------

void GameManager::Update() { StepClock(); }

// One tick at most per frame, read from unscaled real time: a long frame loses time rather than
// catching up, and pausing the game's time does not stop the clock.
void GameManager::StepClock() {
    // Stops at the largest int, because overflowing a signed int is undefined behaviour.
    if (frameCount < std::numeric_limits<int>::max()) ++frameCount;  // a scene may start it anywhere
    if (Time::realtimeSinceStartup() - double(prevTime) >= kClockTickSeconds) {
        // Restarts the wait from now, not from the moment the tick was due: a tick due at 10.5 but
        // seen at 10.52 puts the next one at 11.02 or later.
        prevTime = float(Time::realtimeSinceStartup());
        // All three counters are changed in place: 8, 59 and tick 19 become 9, 0 and 0.
        AdvanceClockTick(iHour, iMinute, iSecond);
    }
    // Written every frame and not only on a tick, so a change made to iHour or iMinute elsewhere
    // shows at once.
    if (missing_.Present(textTime, *this, "textTime", "the clock is not shown")) textTime->text = FormatClock(iHour, iMinute);
}

// ---- panels ----------------------------------------------------------------------------------

void GameManager::SetShown(const Ref<GameObject>& panel, const char* field, bool shown) {
    // Present guards the SetActive call, so an unset panel is never dereferenced; the last
    // argument completes the report with what did not happen.
    if (missing_.Present(panel, *this, field, shown ? "it is not shown" : "it is not hidden")) panel->SetActive(shown);
}

// Switches the widget's whole object, including everything below it, not just the component. The
// template is defined in this source file, so calls belong here too.
template <class W>
void GameManager::SetWidgetShown(const Ref<W>& widget, const char* field, bool shown) {
    if (missing_.Present(widget, *this, field, shown ? "it is not shown" : "it is not hidden"))
        widget->gameObject().SetActive(shown);
}

void GameManager::LoadLanguage() {
    iLanguage = GameSaveStore().LoadInt(save_keys::kLanguage, save_keys::kLanguageDefault);
}

void GameManager::DisplayCanvasUI(bool flag) { SetShown(canvasUI, "canvasUI", flag); }
void GameManager::DisplayCanvasMenu(bool flag) { SetShown(canvasMenu, "canvasMenu", flag); }
void GameManager::DisplayCanvasCommandMenu(bool flag) { SetShown(canvasCommandMenu, "canvasCommandMenu", flag); }
void GameManager::DisplayCanvasGameOver(bool flag) { SetShown(canvasGameOver, "canvasGameOver", flag); }
void GameManager::DisplayCanvasBuyRestrant(bool flag) { SetShown(canvasBuyRestrant, "canvasBuyRestrant", flag); }
void GameManager::DisplayCanvasVendingMachine(bool flag) {
    SetShown(canvasVendingMachine, "canvasVendingMachine", flag);
}

void GameManager::ShowCanvasMenu() {
    DisplayCanvasMenu(true);
    // The banner comes down again in CloseCavasMenu; DisplayCanvasMenu(false) alone hides the
    // panel and leaves the banner as it is.
    ShowBannerAds();
}

void GameManager::CloseCavasMenu() {
    HideBannerAds();
    DisplayCanvasMenu(false);
}

void GameManager::ShowCanvasCommandMenu() {
    DisplayCanvasCommandMenu(true);
    ShowBannerAds();
}

void GameManager::CloseCanvasCommandMenu() {
    HideBannerAds();
    DisplayCanvasCommandMenu(false);
}

void GameManager::DisplayMessage(std::string msg) {
    SetWidgetShown(buttonMessage, "buttonMessage", true);
    SetWidgetShown(textMessage, "textMessage", true);
    // SetWidgetShown reports an unset text but returns nothing, so the reference has to be tested
    // again before it is written to.
    if (textMessage) textMessage->text = std::move(msg);
}

// Only the button's object is switched off; textMessage disappears with it when it sits below that
// object in the scene.
void GameManager::CloseMessage() { SetWidgetShown(buttonMessage, "buttonMessage", false); }

void GameManager::DisplayComment(std::string comment) {
    SetWidgetShown(imageComment, "imageComment", true);
    SetWidgetShown(textComment, "textComment", true);
    if (textComment) SetCaptionOrText(*textComment, comment, iLanguage);  // a comment may name a caption
}

void GameManager::CloseComment() { SetWidgetShown(imageComment, "imageComment", false); }

void GameManager::SetCharacterModeByTime() {
    // Holds for the whole hour from 16:00 to 16:59, so every call made in that time calls GoHome
    // again.
    if (iHour == 16 && iMinute >= 0) GoHome();
}

}  // namespace st::game
