#pragma once
// MyLodController: shows a piece of scenery's "Content" child only while the player is near it
// (closer than distance_limit in all three dimensions) and on about the same level (height
// difference below distance_limit_y). Both limits are strict; the content's active state is
// written every frame.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/shared/reference_report.h"

namespace st::game {

class PlayerMoveController;

class MyLodController : public Behaviour {
    ST_COMPONENT(MyLodController)
public:
    void Start() override;
    void Update() override;

    // Whether content at `content_position` is shown for a player at `player_position`.
    static bool Within(const Vec3& player_position, const Vec3& content_position, float distance_limit,
                       float distance_limit_y);

    // Fields, in declared order.
    Ref<GameObject> playerGroup;
    Ref<GameObject> content;
    Ref<PlayerMoveController> playerMoveController;
    float distance_limit = 15.0f;
    float distance_limit_y = 2.0f;

private:
    ReferenceReport missing_;
};

}  // namespace st::game
