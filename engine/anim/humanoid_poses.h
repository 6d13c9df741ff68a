/*
 * Each pose function turns a phase from 0 to 1 into joint angles in degrees and, where needed, a
 * root offset and a prop, written into the caller's RigPose. Poses that need no root offset or
 * prop leave those fields as they were, so the caller must pass in a pose already at rest.
 */
#pragma once
// Internal: the humanoid's joints, the props it can hold and its per-state pose functions.
#include "engine/anim/pose_rig.h"

namespace st::pose::humanoid {

// Each limb must stay consecutive from shoulder or hip outward, because the posing helpers reach
// the elbow as shoulder + 1, the knee as hip + 1 and the ankle as hip + 2.
enum Joint : int {
    kPelvis, kSpine, kHead,
    kShoulderL, kElbowL, kWristL, kShoulderR, kElbowR, kWristR,
    kHipL, kKneeL, kAnkleL, kHipR, kKneeR, kAnkleR,
    kJointCount,
};

enum Prop : std::uint8_t { kNoProp, kPistol, kRifle, kLauncher };

// Rest height of the hip joints above the ground.
inline constexpr float kHipHeight = 0.91f;

void Idle(float phase, RigPose& p);
void Walk(float phase, RigPose& p);
void Run(float phase, RigPose& p);
void Sit(float phase, RigPose& p);
void Typing(float phase, RigPose& p);
void Crawl(float phase, RigPose& p);
// The right arm runs 180 degrees behind the left, wrapped: at phase 0.75 the left is at -90 and
// the right's -270 becomes 90.
void Swim(float phase, RigPose& p);
void Guard(float phase, RigPose& p);
void Kick(float phase, RigPose& p);
void Attack(float phase, RigPose& p);
void Shoot(float phase, RigPose& p);
void IdleAim(float phase, RigPose& p);
void Damage(float phase, RigPose& p);
void Down(float phase, RigPose& p);
void Die(float phase, RigPose& p);
void Greet(float phase, RigPose& p);
void Bow(float phase, RigPose& p);
void ShakeHand(float phase, RigPose& p);
void HandsShake(float phase, RigPose& p);
void Kiss(float phase, RigPose& p);
void Hug(float phase, RigPose& p);
void Refuse(float phase, RigPose& p);
void CrossArms(float phase, RigPose& p);
void GunRun(float phase, RigPose& p);
void GunWalk(float phase, RigPose& p);
void GunShot(float phase, RigPose& p);
void RifleRun(float phase, RigPose& p);
void RifleWalk(float phase, RigPose& p);
void RifleShoot(float phase, RigPose& p);
void LauncherRun(float phase, RigPose& p);
void LauncherWalk(float phase, RigPose& p);
void LauncherShoot(float phase, RigPose& p);

}  // namespace st::pose::humanoid
