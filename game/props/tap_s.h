#pragma once
// tapS: a tap that pours once per approach of the pointer. A click from within 15 units while
// it is still plays "Pour"; the pointer leaving it plays "Pour1" and stops it, wherever the
// player stands.
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace st::game {

class tapS : public Behaviour {
    ST_COMPONENT(tapS)
public:
    static constexpr float kReach = 15.0f;

    Ref<Animator> TapPour;
    Ref<GameObject> Player;
    bool pouring = false;

    void Start() override { pouring = false; }
    void OnPointerOver() override;
    void OnPointerExit() override;
};

}  // namespace st::game
