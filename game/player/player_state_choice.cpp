/*
 * Picks the player's next movement action without applying it. Riding outranks a held attack,
 * which outranks rest, and an action is set only where the state should change.
 */
#include "game/player/player_state_choice.h"

namespace st::game {
namespace {

constexpr float kRunThreshold = 0.5f;  // strictly above runs

StateAction RunOrWalk(float m) { return m > kRunThreshold ? StateAction::Run : StateAction::Walk; }

}  // namespace

StateChoice ChooseState(const StateInputs& in) {
    StateChoice out;
    // Squared stick length: 0.6 and 0.3 give 0.45, a walk; 0.6 and 0.4 give 0.52, a run.
    out.m = in.x * in.x + in.y * in.y;
    const bool atRest = in.x == 0.0f && in.y == 0.0f;  // exactly zero on both axes
    const bool heldAttack = IsAttackState(in.state) && in.lastAttackTime < in.attackTimePersistence;

    if (in.riding) {
        if (in.state != PlayerState::Sit) out.action = StateAction::Sit;
        return out;
    }
    if (heldAttack) return out;
    if (atRest) {
        if (in.state != PlayerState::Idle) out.action = StateAction::Idle;
        return out;
    }
    switch (in.state) {
        case PlayerState::Walk:
            if (out.m > kRunThreshold) out.action = StateAction::Run;
            return out;
        case PlayerState::Run:
            if (out.m <= kRunThreshold) out.action = StateAction::Walk;
            return out;
        // Reached from rest, from sitting once no longer riding, and from an attack whose
        // persistence time has run out.
        default:
            out.logTag = IsAttackState(in.state) ? "#121" : "#122";
            out.action = RunOrWalk(out.m);
            return out;
    }
}

}  // namespace st::game
