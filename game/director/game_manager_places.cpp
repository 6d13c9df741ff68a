// Teleport and the two halves of the world: the school's inside (with its own camera) and
// everything outside (seen through the walking camera). There is no record of where the player
// is: the halves and cameras keep whatever the last teleport, doorway or ride set.
#include <string>

#include "engine/core/log.h"
#include "game/director/game_manager.h"
#include "game/player/player_move_controller.h"

namespace st::game {

void GameManager::GoPlace(int iPlaceNo) {
    if (iPlaceNo < 0 || iPlaceNo >= int(places.size())) return;
    const auto i = std::size_t(iPlaceNo);
    Transform& player = playerMoveController->transform();
    player.SetPositionAndRotation(places[i], QuatFromEuler(Vec3(0, places_rotation[i], 0)));

    const char* kind = EnumName(places_type[i]);
    Log::Info("places_type[" + std::to_string(iPlaceNo) + "]:" + (kind ? kind : std::to_string(ToInt(places_type[i]))));

    switch (places_type[i]) {
        case PlaceType::SCHOOL_INNER:
            SetShown(schoolInternal, "schoolInternal", true);
            SetShown(schoolOutside, "schoolOutside", true);
            SetShown(mainCamera, "mainCamera", false);
            SetShown(mainCameraBike, "mainCameraBike", false);
            SetShown(mainCameraCar, "mainCameraCar", false);
            SetShown(mainCameraInner, "mainCameraInner", true);
            break;
        case PlaceType::NONE:
        case PlaceType::NORMAL:
        case PlaceType::CAFE_INNER:
        case PlaceType::POOL_INNER:
            SetShown(schoolOutside, "schoolOutside", true);
            SetShown(schoolInternal, "schoolInternal", false);
            SetShown(mainCamera, "mainCamera", true);
            SetShown(mainCameraBike, "mainCameraBike", false);
            SetShown(mainCameraCar, "mainCameraCar", false);
            SetShown(mainCameraInner, "mainCameraInner", false);
            break;
        case PlaceType::SUSHI_INNER:
        case PlaceType::BAR_INNER:
        default:
            break;  // the world and the cameras stay as they were
    }
}

void GameManager::SwitchSchoolInner(bool flag) {
    SetShown(schoolInternal, "schoolInternal", flag);
    SetShown(mainCamera, "mainCamera", !flag);
    SetShown(mainCameraBike, "mainCameraBike", false);
    SetShown(mainCameraCar, "mainCameraCar", false);
    SetShown(mainCameraInner, "mainCameraInner", flag);
}

// The cafe, bar and pool have no inside of their own in the scene: their doorways switch nothing.
void GameManager::SwitchCafeInner(bool) {}
void GameManager::SwitchBarInner(bool) {}
void GameManager::SwitchPoolInner(bool) {}

}  // namespace st::game
