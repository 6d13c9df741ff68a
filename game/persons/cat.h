#pragma once
// Cat: a decorative cat that shows one looping animation. At start-up it takes the animation
// controller from its children and plays the state of `defaultState`; it never moves.
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/shared/cat_state.h"

namespace st::game {

class Cat : public Behaviour {
    ST_COMPONENT(Cat)
public:
    using CatState = game::CatState;

    // The animation state a value plays: A_run has no state of its own, and any value outside
    // the named range shows "A_idle" too.
    static std::string_view AnimationStateOf(CatState state);

    void Start() override;
    void SetDefaultState();

    Ref<Animator> _animation;
    CatState defaultState = CatState::A_idle;
};

}  // namespace st::game
