/*
 * Turns a cat's default state into an animation state name and plays it at start-up, or again
 * through the registered operation.
 */
#include "game/persons/cat.h"

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"

namespace st::game {

std::string_view Cat::AnimationStateOf(CatState state) {
    switch (state) {
        case CatState::A_walk: return "A_walk";
        case CatState::A_play: return "A_play";
        case CatState::A_cry: return "A_cry";
        case CatState::B_idle: return "B_idle";
        case CatState::C_idle: return "C_idle";
        case CatState::D_idle: return "D_idle";
        case CatState::E_idle: return "E_idle";
        // Both leave the switch as unnamed values do, so A_run also plays "A_idle".
        case CatState::A_idle:
        case CatState::A_run: break;
    }
    return "A_idle";
}

void Cat::Start() {
    // Replaces whatever the field held; it must precede SetDefaultState, which plays through this
    // reference.
    _animation.Reset(gameObject().GetComponentInChildren<Animator>());
    SetDefaultState();
}

void Cat::SetDefaultState() { _animation->Play(std::string(AnimationStateOf(defaultState))); }

ST_REGISTER(Cat) {
    c.Field("_animation", &Cat::_animation);
    c.Field("defaultState", &Cat::defaultState);
    c.Op("SetDefaultState", &Cat::SetDefaultState);
}

}  // namespace st::game
