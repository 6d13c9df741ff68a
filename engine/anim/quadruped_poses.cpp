// The four-legged model's poses, one function per state (degrees; phase 0 .. 1 over the clip).
#include "engine/anim/quadruped_poses.h"

#include <algorithm>

namespace st::pose::quadruped {
namespace {

enum Leg : int { kFrontLeft = kHipFL, kFrontRight = kHipFR, kBackLeft = kHipBL, kBackRight = kHipBR };

// forward: swing the leg to the front; knee: bend the lower leg back (negative: forward).
void SetLeg(RigPose& p, Leg leg, float forward, float knee, float out = 0.0f) {
    const float m = (leg == kFrontLeft || leg == kBackLeft) ? 1.0f : -1.0f;
    p.joints[leg] = {-forward, 0.0f, m * out};
    p.joints[leg + 1] = {knee, 0.0f, 0.0f};
}

// raise: 0 points the tail straight back, 90 straight up; sway: to the left; curl: the tip forward.
void Tail(RigPose& p, float raise, float sway, float curl) {
    p.joints[kTailBase] = {raise - 90.0f, sway, 0.0f};
    p.joints[kTailTip] = {curl, 0.0f, 0.0f};
}

// nod: muzzle down; turn: to the left; tilt: toward the left.
void Head(RigPose& p, float nod, float turn = 0.0f, float tilt = 0.0f) { p.joints[kHead] = {nod, turn, -tilt}; }

// pitch: front end down; yaw: turn left; roll: onto the right side.
void Body(RigPose& p, glm::vec3 offset, float pitch = 0.0f, float yaw = 0.0f, float roll = 0.0f) {
    p.root_offset = offset;
    p.joints[kBody] = {pitch, yaw, roll};
}

void SittingBody(RigPose& p) {
    // Front up 25 degrees, rump on the ground, front legs upright, hind legs folded.
    Body(p, {0.0f, 0.15f - kBodyHeight, 0.0f}, -25.0f);
    SetLeg(p, kFrontLeft, -25.0f, 0.0f);
    SetLeg(p, kFrontRight, -25.0f, 0.0f);
    SetLeg(p, kBackLeft, 55.0f, 120.0f, 10.0f);
    SetLeg(p, kBackRight, 55.0f, 120.0f, 10.0f);
}

}  // namespace

void Stand(float phase, RigPose& p) {
    Body(p, {0.0f, 0.003f * Cycle(phase), 0.0f});
    Head(p, 3.0f * Cycle(phase, 1.0f, 0.3f), 18.0f * Cycle(phase, 1.0f, 0.2f));
    for (const Leg leg : {kFrontLeft, kFrontRight, kBackLeft, kBackRight}) SetLeg(p, leg, 0.0f, 0.0f);
    Tail(p, 40.0f, 20.0f * Cycle(phase), 25.0f);
}

void Walk(float phase, RigPose& p) {
    // Diagonal pairs move together: front left with back right.
    const float s = Cycle(phase);
    const float c = Cycle(phase, 1.0f, 0.25f);
    Body(p, {0.0f, -0.005f * s * s, 0.0f}, 0.0f, 0.0f, 2.0f * s);
    Head(p, 4.0f * Cycle(phase, 2.0f));
    SetLeg(p, kFrontLeft, 22.0f * s, 35.0f * std::max(0.0f, c));
    SetLeg(p, kBackRight, 22.0f * s, -30.0f * std::max(0.0f, c));
    SetLeg(p, kFrontRight, -22.0f * s, 35.0f * std::max(0.0f, -c));
    SetLeg(p, kBackLeft, -22.0f * s, -30.0f * std::max(0.0f, -c));
    Tail(p, 55.0f, 12.0f * Cycle(phase, 1.0f, 0.1f), 30.0f);
}

void Run(float phase, RigPose& p) {
    // A bound: the front pair and the hind pair stretch and gather in turn.
    const float s = Cycle(phase);
    const float c = Cycle(phase, 1.0f, 0.25f);
    Body(p, {0.0f, 0.03f * c * c - 0.02f, 0.0f}, -8.0f * s);
    Head(p, 6.0f * s);
    for (const Leg leg : {kFrontLeft, kFrontRight}) SetLeg(p, leg, 40.0f * s, 45.0f * std::max(0.0f, -s));
    for (const Leg leg : {kBackLeft, kBackRight}) SetLeg(p, leg, -40.0f * s, -40.0f * std::max(0.0f, s));
    Tail(p, 5.0f, 0.0f, 10.0f * s);
}

void Play(float phase, RigPose& p) {
    // Crouched at the front, batting at something with the right front paw.
    const float bat = std::max(0.0f, Cycle(phase, 2.0f));
    Body(p, {0.0f, -0.04f, 0.0f}, 12.0f);
    Head(p, -25.0f, 10.0f * Cycle(phase));
    SetLeg(p, kFrontLeft, -15.0f, 50.0f);
    SetLeg(p, kFrontRight, 40.0f + 60.0f * bat, 60.0f - 40.0f * bat);
    SetLeg(p, kBackLeft, 20.0f, -45.0f);
    SetLeg(p, kBackRight, 20.0f, -45.0f);
    Tail(p, 20.0f, 35.0f * Cycle(phase, 2.0f), 20.0f);
}

void Cry(float phase, RigPose& p) {
    // Head thrown up with each meow, tail straight up.
    const float meow = std::max(0.0f, Cycle(phase));
    Body(p, {0.0f, 0.0f, 0.0f}, -4.0f * meow);
    Head(p, -35.0f * meow - 5.0f, 0.0f, 8.0f * meow);
    for (const Leg leg : {kFrontLeft, kFrontRight, kBackLeft, kBackRight}) SetLeg(p, leg, 0.0f, 0.0f);
    Tail(p, 88.0f, 5.0f * Cycle(phase, 2.0f), 45.0f);
}

void SitUp(float phase, RigPose& p) {
    SittingBody(p);
    Head(p, 20.0f + 3.0f * Cycle(phase), 20.0f * Cycle(phase, 1.0f, 0.3f));
    Tail(p, -20.0f, 55.0f + 8.0f * Cycle(phase), 40.0f);
}

void Loaf(float phase, RigPose& p) {
    // Lying down, front paws out ahead, hind legs folded under, slow breathing.
    const float breath = Cycle(phase);
    Body(p, {0.0f, 0.085f - kBodyHeight + 0.003f * breath, 0.0f});
    Head(p, 12.0f + 2.0f * breath, 10.0f * Cycle(phase, 1.0f, 0.4f));
    SetLeg(p, kFrontLeft, 85.0f, 0.0f);
    SetLeg(p, kFrontRight, 85.0f, 0.0f);
    SetLeg(p, kBackLeft, 75.0f, 150.0f, 15.0f);
    SetLeg(p, kBackRight, 75.0f, 150.0f, 15.0f);
    Tail(p, -5.0f, 30.0f * Cycle(phase), 10.0f);
}

void Groom(float phase, RigPose& p) {
    // Sitting, licking a raised front paw.
    SittingBody(p);
    const float lick = Cycle(phase, 3.0f);
    Head(p, 40.0f + 10.0f * lick, 15.0f, 10.0f);
    SetLeg(p, kFrontLeft, 75.0f + 8.0f * lick, 110.0f);
    Tail(p, -20.0f, 50.0f, 40.0f);
}

void Stretch(float phase, RigPose& p) {
    // Front legs reach out, chest down, rump up; then back to standing.
    const float s = Keys(phase, {{0.0f, 0.0f}, {0.3f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
    Body(p, {0.0f, -0.05f * s, 0.02f * s}, 22.0f * s);
    Head(p, -15.0f * s);
    SetLeg(p, kFrontLeft, 55.0f * s, 0.0f);
    SetLeg(p, kFrontRight, 55.0f * s, 0.0f);
    SetLeg(p, kBackLeft, -25.0f * s, 0.0f);
    SetLeg(p, kBackRight, -25.0f * s, 0.0f);
    Tail(p, 40.0f + 40.0f * s, 0.0f, 20.0f);
}

void Pounce(float phase, RigPose& p) {
    // Crouch, spring forward with the front paws out, land.
    const float crouch = Keys(phase, {{0.0f, 0.0f}, {0.3f, 1.0f}, {0.45f, 0.0f}});
    const float leap = Keys(phase, {{0.3f, 0.0f}, {0.5f, 1.0f}, {0.75f, 0.0f}});
    Body(p, {0.0f, -0.06f * crouch + 0.06f * leap, 0.15f * Keys(phase, {{0.3f, 0.0f}, {0.6f, 1.0f}})},
         -15.0f * leap + 5.0f * crouch);
    Head(p, -10.0f * leap);
    for (const Leg leg : {kFrontLeft, kFrontRight}) SetLeg(p, leg, -20.0f * crouch + 70.0f * leap, 60.0f * crouch);
    for (const Leg leg : {kBackLeft, kBackRight}) SetLeg(p, leg, 35.0f * crouch - 50.0f * leap, -70.0f * crouch);
    Tail(p, 10.0f + 20.0f * leap, 0.0f, 10.0f);
}

void Flinch(float phase, RigPose& p) {
    const float hit = Keys(phase, {{0.0f, 0.0f}, {0.15f, 1.0f}, {1.0f, 0.6f}});
    Body(p, {0.0f, -0.03f * hit, -0.05f * hit}, -6.0f * hit);
    Head(p, 25.0f * hit, 15.0f * hit);
    for (const Leg leg : {kFrontLeft, kFrontRight}) SetLeg(p, leg, 15.0f * hit, 20.0f * hit);
    for (const Leg leg : {kBackLeft, kBackRight}) SetLeg(p, leg, 15.0f * hit, -35.0f * hit);
    Tail(p, 40.0f - 75.0f * hit, 0.0f, 0.0f);
}

void FallOnSide(float phase, RigPose& p) {
    // Topples onto its right side and lies still, legs out.
    const float fall = Keys(phase, {{0.0f, 0.0f}, {0.6f, 1.0f}});
    Body(p, {0.0f, (0.09f - kBodyHeight) * fall, 0.0f}, 0.0f, 0.0f, 90.0f * fall);
    Head(p, -10.0f * fall, 0.0f, -20.0f * fall);
    SetLeg(p, kFrontLeft, 20.0f * fall, 10.0f * fall);
    SetLeg(p, kFrontRight, 30.0f * fall, 15.0f * fall);
    SetLeg(p, kBackLeft, -20.0f * fall, -10.0f * fall);
    SetLeg(p, kBackRight, -10.0f * fall, -20.0f * fall);
    Tail(p, 40.0f - 40.0f * fall, 0.0f, 25.0f - 25.0f * fall);
}

}  // namespace st::pose::quadruped
