/*
 * Start looks up the player's controller and this object's own content child; each Update then
 * turns the child on or off by the player's distance. The distance is taken from this object's
 * position, not the child's. If either reference is missing, Update returns without touching the
 * active state.
 */
#include "game/director/my_lod_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/registry.h"
#include "game/player/player_move_controller.h"

namespace st::game {

void MyLodController::Start() {
    playerGroup = FindObject("PlayerGroup");
    playerMoveController = playerGroup ? playerGroup->GetComponentInChildren<PlayerMoveController>() : nullptr;
    content = gameObject().FindChild("Content");
}

bool MyLodController::Within(const Vec3& player_position, const Vec3& content_position, float distance_limit,
                             float distance_limit_y) {
    const Vec3 d = player_position - content_position;
    const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
    // Comparing squares avoids a square root. With the default limits 15 and 2, an offset of (9,
    // 1, 11) gives 203, below 225, and is shown; (9, 1, 12) gives 226 and is hidden.
    return std::fabs(d.y) < distance_limit_y && sqr < distance_limit * distance_limit;
}

void MyLodController::Update() {
    if (!missing_.Present(content, *this, "content", "nothing is shown or hidden")) return;
    if (!missing_.Present(playerMoveController, *this, "playerMoveController", "the content is left as it is"))
        return;
    content->SetActive(Within(playerMoveController->transform().position(), transform().position(), distance_limit,
                              distance_limit_y));
}

ST_REGISTER(MyLodController) {
    c.Field("playerGroup", &MyLodController::playerGroup);
    c.Field("content", &MyLodController::content);
    c.Field("playerMoveController", &MyLodController::playerMoveController);
    c.Field("distance_limit", &MyLodController::distance_limit);
    c.Field("distance_limit_y", &MyLodController::distance_limit_y);
}

}  // namespace st::game
