#pragma once
// Internal: the four-legged model's joints and its per-state pose functions.
#include "engine/anim/pose_rig.h"

namespace st::pose::quadruped {

enum Joint : int {
    kBody, kHead,
    kHipFL, kKneeFL, kHipFR, kKneeFR, kHipBL, kKneeBL, kHipBR, kKneeBR,
    kTailBase, kTailTip,
    kJointCount,
};

inline constexpr float kBodyHeight = 0.2f;  // rest height of the body's centre

void Stand(float phase, RigPose& p);      // A_idle, Idle
void Walk(float phase, RigPose& p);       // A_walk, Walk
void Run(float phase, RigPose& p);
void Play(float phase, RigPose& p);       // A_play
void Cry(float phase, RigPose& p);        // A_cry
void SitUp(float phase, RigPose& p);      // B_idle, Sit
void Loaf(float phase, RigPose& p);       // C_idle
void Groom(float phase, RigPose& p);      // D_idle
void Stretch(float phase, RigPose& p);    // E_idle
void Pounce(float phase, RigPose& p);     // Attack
void Flinch(float phase, RigPose& p);     // Damage
void FallOnSide(float phase, RigPose& p); // Die, Down

}  // namespace st::pose::quadruped
