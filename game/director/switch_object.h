#pragma once
// SwitchObject: a trigger volume in a doorway. When the player walks into it, it tells the
// director to show (flag true) or hide (flag false) the inner place it belongs to. Anything
// else entering, persons included, changes nothing; leaving the volume does nothing.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/shared/director_enums.h"
#include "game/shared/reference_report.h"

namespace st::game {

class GameManager;
class PlayerMoveController;

class SwitchObject : public Behaviour {
    ST_COMPONENT(SwitchObject)
public:
    using SwitchPlace = game::SwitchPlace;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // Fields, in declared order.
    Ref<GameObject> player;
    Ref<PlayerMoveController> playerMoveController;
    bool flag = false;
    Ref<GameObject> root;
    Ref<GameManager> gameManager;
    SwitchPlace switchPlace = SwitchPlace::SchoolInner;

private:
    ReferenceReport missing_;
};

}  // namespace st::game
