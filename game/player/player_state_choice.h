#pragma once
// The player's movement-state machine as a pure function of the state, the movement stick and
// the attack hold, so the controller's frame update only carries out the decision.
#include <cstdint>

#include "game/shared/player_enums.h"

namespace st::game {

enum class StateAction : std::uint8_t {
    Keep,  // no change, no animation
    Sit,   // playerState = Sit, play "Sit"
    Idle,  // playerState = Idle, play "Idle"
    Run,   // DoRun
    Walk,  // DoWalk
};

struct StateInputs {
    PlayerState state = PlayerState::Idle;
    float x = 0;  // the movement stick's value
    float y = 0;
    bool riding = false;
    float lastAttackTime = 999;
    float attackTimePersistence = 1;
};

struct StateChoice {
    StateAction action = StateAction::Keep;
    // "#121" after an attack hold, "#122" from a resting state: the log line's tag, else null.
    const char* logTag = nullptr;
    float m = 0;  // squared stick length; above 0.5 runs
};

// Kick, Punch and Attack: the states the persons' sensors treat as the player striking.
constexpr bool IsAttackState(PlayerState s) {
    return s == PlayerState::Kick || s == PlayerState::Punch || s == PlayerState::Attack;
}

StateChoice ChooseState(const StateInputs& in);

}  // namespace st::game
