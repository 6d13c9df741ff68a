// The humanoid's poses, one function per state. Angles are degrees; `phase` runs 0 .. 1 over
// the clip. The helpers below speak in body terms (raise an arm forward, bend a knee) and
// translate to joint angles, mirroring the right side.
#include "engine/anim/humanoid_poses.h"

#include <algorithm>

namespace st::pose::humanoid {
namespace {

enum class Side { Left, Right };

float Mirror(Side side) { return side == Side::Left ? 1.0f : -1.0f; }

// forward: raise the arm to the front (90 = horizontal); out: away from the body's side;
// elbow: bend the forearm toward the front of the upper arm; twist: about the arm's axis.
void Arm(RigPose& p, Side side, float forward, float out, float elbow, float twist = 0.0f) {
    const int shoulder = side == Side::Left ? kShoulderL : kShoulderR;
    const float m = Mirror(side);
    p.joints[shoulder] = {-forward, m * twist, m * out};
    p.joints[shoulder + 1] = {-elbow, 0.0f, 0.0f};
}

// forward: raise the thigh to the front; out: spread sideways; knee: bend the shin back;
// toes_up: lift the toes at the ankle (negative points them).
void Leg(RigPose& p, Side side, float forward, float out, float knee, float toes_up = 0.0f) {
    const int hip = side == Side::Left ? kHipL : kHipR;
    p.joints[hip] = {-forward, 0.0f, Mirror(side) * out};
    p.joints[hip + 1] = {knee, 0.0f, 0.0f};
    p.joints[hip + 2] = {-toes_up, 0.0f, 0.0f};
}

// lean: forward at the waist; turn: the chest toward the body's left; bend: toward the left.
void Torso(RigPose& p, float lean, float turn = 0.0f, float bend = 0.0f) { p.joints[kSpine] = {lean, turn, -bend}; }

// nod: chin down; turn: face to the left; tilt: toward the left shoulder.
void Head(RigPose& p, float nod, float turn = 0.0f, float tilt = 0.0f) { p.joints[kHead] = {nod, turn, -tilt}; }

// The whole body about the hips: moved by `offset`, tipped forward by `pitch`, turned left by `yaw`.
void Body(RigPose& p, glm::vec3 offset, float pitch = 0.0f, float yaw = 0.0f, float roll = 0.0f) {
    p.root_offset = offset;
    p.joints[kPelvis] = {pitch, yaw, roll};
}

void StandLegs(RigPose& p, float knee = 2.0f) {
    Leg(p, Side::Left, 0.0f, 3.0f, knee);
    Leg(p, Side::Right, 0.0f, 3.0f, knee);
}

// Legs of a walk (amplitude ~25) or a run (~40); returns the gait's sin for arms to follow.
float GaitLegs(RigPose& p, float phase, float swing, float knee_lift, float knee_base) {
    const float s = Cycle(phase);
    const float c = Cycle(phase, 1.0f, 0.25f);
    const float lead = swing * 0.2f;  // a run reaches further forward than back
    Leg(p, Side::Left, lead + swing * s, 4.0f, knee_base + knee_lift * std::max(0.0f, c), 0.3f * swing * s);
    Leg(p, Side::Right, lead - swing * s, 4.0f, knee_base + knee_lift * std::max(0.0f, -c), -0.3f * swing * s);
    return s;
}

void WalkBody(RigPose& p, float phase) {
    const float s = GaitLegs(p, phase, 25.0f, 35.0f, 5.0f);
    Body(p, {0.0f, -0.02f * s * s, 0.0f}, 0.0f, -4.0f * s);
    Torso(p, 4.0f, 8.0f * s);
    Head(p, 2.0f, -4.0f * s);
}

void RunBody(RigPose& p, float phase) {
    const float s = GaitLegs(p, phase, 42.0f, 75.0f, 20.0f);
    const float c = Cycle(phase, 1.0f, 0.25f);
    Body(p, {0.0f, -0.07f + 0.05f * c * c, 0.0f}, 8.0f, -6.0f * s);
    Torso(p, 10.0f, 12.0f * s);
    Head(p, -8.0f, -6.0f * s);
}

void SitBody(RigPose& p) {
    // Thighs level and shins upright put the hips at shin + ankle height.
    Body(p, {0.0f, 0.49f - kHipHeight, 0.0f});
    Leg(p, Side::Left, 90.0f, 5.0f, 90.0f);
    Leg(p, Side::Right, 90.0f, 5.0f, 90.0f);
}

void GuardArms(RigPose& p) {
    Arm(p, Side::Left, 65.0f, 12.0f, 105.0f);
    Arm(p, Side::Right, 50.0f, 12.0f, 120.0f);
}

void StanceLegs(RigPose& p) {
    Leg(p, Side::Left, 18.0f, 6.0f, 16.0f, -8.0f);
    Leg(p, Side::Right, -14.0f, 6.0f, 14.0f, 10.0f);
}

// Both hands together straight ahead, as in aiming a pistol.
void AimArms(RigPose& p, float raise) {
    Arm(p, Side::Left, 88.0f + raise, -19.0f, 6.0f);
    Arm(p, Side::Right, 88.0f + raise, -19.0f, 4.0f);
}

float Recoil(float phase) { return Keys(phase, {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.5f, 0.0f}}); }

}  // namespace

void Idle(float phase, RigPose& p) {
    const float b = Cycle(phase);
    Body(p, {0.0f, -0.004f * (1.0f + b), 0.0f}, 0.0f, 0.0f, 1.0f * Cycle(phase, 1.0f, 0.25f));
    Torso(p, 1.0f + 1.2f * b);
    Head(p, 1.5f * Cycle(phase, 1.0f, 0.15f), 3.0f * Cycle(phase, 1.0f, 0.6f));
    Arm(p, Side::Left, 3.0f, 7.0f + 1.5f * b, 10.0f);
    Arm(p, Side::Right, 3.0f, 7.0f + 1.5f * b, 10.0f);
    StandLegs(p);
}

void Walk(float phase, RigPose& p) {
    WalkBody(p, phase);
    const float s = Cycle(phase);
    Arm(p, Side::Left, -22.0f * s, 6.0f, 15.0f + 10.0f * std::max(0.0f, -s));
    Arm(p, Side::Right, 22.0f * s, 6.0f, 15.0f + 10.0f * std::max(0.0f, s));
}

void Run(float phase, RigPose& p) {
    RunBody(p, phase);
    const float s = Cycle(phase);
    Arm(p, Side::Left, 10.0f - 48.0f * s, 10.0f, 85.0f);
    Arm(p, Side::Right, 10.0f + 48.0f * s, 10.0f, 85.0f);
}

void Sit(float phase, RigPose& p) {
    SitBody(p);
    const float b = Cycle(phase);
    Torso(p, -2.0f + 1.0f * b);
    Head(p, 3.0f, 4.0f * Cycle(phase, 1.0f, 0.3f));
    Arm(p, Side::Left, 30.0f, 6.0f, 45.0f);
    Arm(p, Side::Right, 30.0f, 6.0f, 45.0f);
}

void Typing(float phase, RigPose& p) {
    SitBody(p);
    Torso(p, 12.0f);
    Head(p, 18.0f);
    Arm(p, Side::Left, 35.0f, 8.0f, 55.0f + 5.0f * Cycle(phase, 2.0f));
    Arm(p, Side::Right, 35.0f, 8.0f, 55.0f + 5.0f * Cycle(phase, 2.0f, 0.5f));
}

void Crawl(float phase, RigPose& p) {
    // Face down on hands and knees: thighs and arms upright under a body tipped 75 degrees.
    const float s = Cycle(phase);
    Body(p, {0.0f, 0.47f - kHipHeight + 0.015f * s * s, 0.0f}, 75.0f, 3.0f * s);
    Torso(p, 0.0f, -4.0f * s);
    Head(p, -55.0f);
    Leg(p, Side::Left, 75.0f + 12.0f * s, 6.0f, 90.0f + 10.0f * s, -90.0f);
    Leg(p, Side::Right, 75.0f - 12.0f * s, 6.0f, 90.0f - 10.0f * s, -90.0f);
    Arm(p, Side::Left, 75.0f - 14.0f * s, 8.0f, 5.0f);
    Arm(p, Side::Right, 75.0f + 14.0f * s, 8.0f, 5.0f);
}

void Swim(float phase, RigPose& p) {
    // Front crawl, lying level face down; the arms turn full circles half a turn apart.
    const auto wrap = [](float deg) { return deg < -180.0f ? deg + 360.0f : deg; };
    Body(p, {0.0f, 0.45f - kHipHeight, 0.0f}, 90.0f, 0.0f, 12.0f * Cycle(phase));
    Torso(p, 0.0f, 10.0f * Cycle(phase));
    Head(p, -40.0f, 25.0f * std::max(0.0f, Cycle(phase, 1.0f, 0.1f)));
    const float left = 180.0f - 360.0f * phase;
    Arm(p, Side::Left, left, 10.0f, 20.0f * std::max(0.0f, Cycle(phase, 1.0f, 0.0f)));
    Arm(p, Side::Right, wrap(left - 180.0f), 10.0f, 20.0f * std::max(0.0f, Cycle(phase, 1.0f, 0.5f)));
    const float kick = Cycle(phase, 3.0f);
    Leg(p, Side::Left, 15.0f * kick, 3.0f, 12.0f, -40.0f);
    Leg(p, Side::Right, -15.0f * kick, 3.0f, 12.0f, -40.0f);
}

void Guard(float phase, RigPose& p) {
    const float bounce = Cycle(phase, 2.0f);
    Body(p, {0.0f, -0.035f + 0.012f * bounce, 0.0f});
    Torso(p, 10.0f, -15.0f);
    Head(p, 8.0f, 15.0f);
    GuardArms(p);
    p.joints[kElbowL].pitch -= 4.0f * bounce;
    StanceLegs(p);
}

void Kick(float phase, RigPose& p) {
    // Chamber the right knee, snap the leg out level, pull it back and set it down.
    Body(p, {0.0f, -0.02f, 0.0f});
    Torso(p, Keys(phase, {{0.0f, 5.0f}, {0.38f, -15.0f}, {0.85f, 5.0f}}), -10.0f);
    Head(p, Keys(phase, {{0.0f, 5.0f}, {0.38f, 12.0f}, {0.85f, 5.0f}}), 10.0f);
    GuardArms(p);
    Leg(p, Side::Left, -5.0f, 5.0f, 12.0f, 5.0f);
    Leg(p, Side::Right,
        Keys(phase, {{0.0f, 0.0f}, {0.2f, 70.0f}, {0.38f, 85.0f}, {0.6f, 55.0f}, {0.85f, 0.0f}}), 4.0f,
        Keys(phase, {{0.0f, 5.0f}, {0.2f, 100.0f}, {0.38f, 5.0f}, {0.6f, 75.0f}, {0.85f, 5.0f}}),
        Keys(phase, {{0.0f, 0.0f}, {0.38f, -35.0f}, {0.85f, 0.0f}}));
}

void Attack(float phase, RigPose& p) {
    // A straight right punch from the guard.
    Body(p, {0.0f, -0.03f, Keys(phase, {{0.15f, 0.0f}, {0.35f, 0.06f}, {0.9f, 0.0f}})});
    Torso(p, 10.0f, Keys(phase, {{0.0f, -10.0f}, {0.15f, -20.0f}, {0.35f, 25.0f}, {0.6f, 20.0f}, {0.9f, -10.0f}}));
    Head(p, 8.0f, Keys(phase, {{0.0f, 10.0f}, {0.35f, -20.0f}, {0.9f, 10.0f}}));
    Arm(p, Side::Left, 65.0f, 12.0f, 105.0f);
    Arm(p, Side::Right,
        Keys(phase, {{0.0f, 50.0f}, {0.15f, 40.0f}, {0.35f, 90.0f}, {0.6f, 88.0f}, {0.9f, 50.0f}}),
        Keys(phase, {{0.0f, 12.0f}, {0.35f, -8.0f}, {0.9f, 12.0f}}),
        Keys(phase, {{0.0f, 120.0f}, {0.15f, 125.0f}, {0.35f, 0.0f}, {0.6f, 5.0f}, {0.9f, 120.0f}}));
    StanceLegs(p);
}

void Shoot(float phase, RigPose& p) {
    const float kick = Recoil(phase);
    Torso(p, 4.0f - 4.0f * kick);
    Head(p, 6.0f - 4.0f * kick);
    AimArms(p, 14.0f * kick);
    Leg(p, Side::Left, 10.0f, 5.0f, 8.0f);
    Leg(p, Side::Right, -8.0f, 5.0f, 8.0f, 6.0f);
    p.prop = kPistol;
}

void IdleAim(float phase, RigPose& p) {
    const float b = Cycle(phase);
    Body(p, {0.0f, -0.01f, 0.0f});
    Torso(p, 4.0f + 1.0f * b);
    Head(p, 6.0f);
    AimArms(p, 1.5f * b);
    Leg(p, Side::Left, 10.0f, 5.0f, 8.0f);
    Leg(p, Side::Right, -8.0f, 5.0f, 8.0f, 6.0f);
    p.prop = kPistol;
}

void Damage(float phase, RigPose& p) {
    // Thrown back by the hit, then hunched over it.
    Body(p, {0.0f, Keys(phase, {{0.0f, 0.0f}, {0.2f, -0.02f}, {0.6f, -0.05f}}),
             Keys(phase, {{0.0f, 0.0f}, {0.2f, -0.08f}, {0.6f, -0.1f}})});
    Torso(p, Keys(phase, {{0.0f, 0.0f}, {0.15f, -22.0f}, {0.6f, 25.0f}}), 0.0f,
          Keys(phase, {{0.0f, 0.0f}, {0.15f, 6.0f}, {0.6f, 0.0f}}));
    Head(p, Keys(phase, {{0.0f, 0.0f}, {0.15f, -25.0f}, {0.6f, 15.0f}}));
    for (const Side side : {Side::Left, Side::Right}) {
        Arm(p, side, Keys(phase, {{0.0f, 0.0f}, {0.15f, 25.0f}, {0.6f, 35.0f}}),
            Keys(phase, {{0.0f, 8.0f}, {0.15f, 35.0f}, {0.6f, -10.0f}}),
            Keys(phase, {{0.0f, 10.0f}, {0.15f, 40.0f}, {0.6f, 75.0f}}));
    }
    const float knee = Keys(phase, {{0.0f, 2.0f}, {0.2f, 15.0f}, {0.6f, 20.0f}});
    Leg(p, Side::Left, knee * 0.5f, 5.0f, knee);
    Leg(p, Side::Right, -5.0f + knee * 0.5f, 5.0f, knee, 5.0f);
}

void Down(float phase, RigPose& p) {
    // Knees give, then the body falls back and lies face up.
    Body(p, {0.0f, Keys(phase, {{0.0f, 0.0f}, {0.25f, -0.3f}, {0.7f, 0.11f - kHipHeight}}),
             Keys(phase, {{0.0f, 0.0f}, {0.7f, -0.25f}})},
         Keys(phase, {{0.0f, 0.0f}, {0.25f, -10.0f}, {0.7f, -90.0f}}));
    Torso(p, Keys(phase, {{0.0f, 0.0f}, {0.25f, 20.0f}, {0.7f, 0.0f}}));
    Head(p, Keys(phase, {{0.0f, 0.0f}, {0.25f, 25.0f}, {0.7f, 10.0f}}), Keys(phase, {{0.6f, 0.0f}, {1.0f, 25.0f}}));
    for (const Side side : {Side::Left, Side::Right}) {
        Arm(p, side, Keys(phase, {{0.0f, 0.0f}, {0.25f, 40.0f}, {0.7f, 10.0f}}),
            Keys(phase, {{0.0f, 8.0f}, {0.7f, 50.0f}}), Keys(phase, {{0.0f, 10.0f}, {0.25f, 60.0f}, {0.7f, 20.0f}}));
        Leg(p, side, Keys(phase, {{0.0f, 0.0f}, {0.25f, 45.0f}, {0.7f, 12.0f}}),
            Keys(phase, {{0.0f, 3.0f}, {0.7f, 12.0f}}), Keys(phase, {{0.0f, 2.0f}, {0.25f, 70.0f}, {0.7f, 15.0f}}));
    }
    p.joints[kKneeR].pitch += Keys(phase, {{0.7f, 0.0f}, {1.0f, 25.0f}});
    p.joints[kHipR].pitch -= Keys(phase, {{0.7f, 0.0f}, {1.0f, 12.0f}});
}

void Die(float phase, RigPose& p) {
    // Crumples at the knees and falls forward, face down, arms past the head.
    Body(p, {0.0f, Keys(phase, {{0.0f, 0.0f}, {0.3f, -0.3f}, {0.75f, 0.11f - kHipHeight}}),
             Keys(phase, {{0.0f, 0.0f}, {0.75f, 0.2f}})},
         Keys(phase, {{0.0f, 0.0f}, {0.3f, 15.0f}, {0.75f, 90.0f}}), 0.0f,
         Keys(phase, {{0.5f, 0.0f}, {1.0f, -8.0f}}));
    Torso(p, Keys(phase, {{0.0f, 0.0f}, {0.3f, 25.0f}, {0.75f, 0.0f}}));
    Head(p, Keys(phase, {{0.0f, 0.0f}, {0.3f, 30.0f}, {0.75f, -10.0f}}), Keys(phase, {{0.6f, 0.0f}, {1.0f, 75.0f}}));
    for (const Side side : {Side::Left, Side::Right}) {
        Arm(p, side, Keys(phase, {{0.0f, 0.0f}, {0.3f, 50.0f}, {0.75f, 150.0f}, {1.0f, 160.0f}}),
            Keys(phase, {{0.0f, 8.0f}, {0.75f, 25.0f}}), Keys(phase, {{0.0f, 10.0f}, {0.3f, 40.0f}, {0.75f, 15.0f}}));
        Leg(p, side, Keys(phase, {{0.0f, 0.0f}, {0.3f, 35.0f}, {0.75f, 0.0f}}),
            Keys(phase, {{0.0f, 3.0f}, {0.75f, 10.0f}}), Keys(phase, {{0.0f, 2.0f}, {0.3f, 85.0f}, {0.75f, 5.0f}}),
            Keys(phase, {{0.5f, 0.0f}, {0.75f, -60.0f}}));
    }
}

void Greet(float phase, RigPose& p) {
    // Right hand up beside the head, waving twice a loop.
    Body(p, {0.0f, -0.005f, 0.0f});
    Torso(p, -2.0f, 5.0f, 3.0f);
    Head(p, -3.0f, 0.0f, 6.0f);
    Arm(p, Side::Right, 15.0f, 80.0f, 85.0f + 28.0f * Cycle(phase, 2.0f), 90.0f);
    Arm(p, Side::Left, 3.0f, 8.0f, 12.0f);
    StandLegs(p);
}

void Bow(float phase, RigPose& p) {
    // A polite bow from the waist, hands together in front.
    const float bow = Keys(phase, {{0.0f, 0.0f}, {0.3f, 40.0f}, {0.65f, 40.0f}, {1.0f, 0.0f}});
    Body(p, {0.0f, 0.0f, -0.1f * bow / 40.0f});
    Torso(p, bow);
    Head(p, 5.0f + 0.3f * bow);
    Arm(p, Side::Left, 15.0f + 0.4f * bow, -14.0f, 30.0f);
    Arm(p, Side::Right, 15.0f + 0.4f * bow, -14.0f, 30.0f);
    StandLegs(p);
}

void ShakeHand(float phase, RigPose& p) {
    const float pump = 8.0f * Cycle(phase, 2.0f);
    Torso(p, 8.0f, 6.0f);
    Head(p, 8.0f, -4.0f);
    Arm(p, Side::Right, 50.0f + pump, -8.0f, 35.0f - pump);
    Arm(p, Side::Left, 3.0f, 8.0f, 12.0f);
    Leg(p, Side::Left, 0.0f, 3.0f, 3.0f);
    Leg(p, Side::Right, 10.0f, 3.0f, 6.0f);
}

void HandsShake(float phase, RigPose& p) {
    // The two-handed follow-up: the left hand covers the shake, with a small bow.
    const float pump = 8.0f * Cycle(phase, 2.0f);
    Body(p, {0.0f, 0.0f, -0.04f});
    Torso(p, 18.0f);
    Head(p, 12.0f);
    Arm(p, Side::Right, 45.0f + pump, -10.0f, 35.0f - pump);
    Arm(p, Side::Left, 45.0f + pump, -32.0f, 60.0f - pump);
    Leg(p, Side::Left, 0.0f, 3.0f, 4.0f);
    Leg(p, Side::Right, 8.0f, 3.0f, 6.0f);
}

void Kiss(float phase, RigPose& p) {
    // Leaning in, chin up, hands behind the back, one foot popped up behind.
    const float sway = Cycle(phase);
    Torso(p, 16.0f + 2.0f * sway, 0.0f, 3.0f * sway);
    Head(p, -14.0f, 0.0f, 12.0f);
    Arm(p, Side::Left, -22.0f, 10.0f, 40.0f, -30.0f);
    Arm(p, Side::Right, -22.0f, 10.0f, 40.0f, -30.0f);
    Leg(p, Side::Left, 4.0f, 3.0f, 8.0f);
    Leg(p, Side::Right, -12.0f, 3.0f, 65.0f + 10.0f * sway, -20.0f);
}

void Hug(float phase, RigPose& p) {
    const float sway = Cycle(phase);
    Body(p, {0.0f, -0.01f, 0.0f}, 0.0f, 6.0f * sway);
    Torso(p, 10.0f);
    Head(p, 5.0f, 20.0f, 10.0f);
    // Twisted in so the elbows bend toward each other, wrapping round the other person.
    Arm(p, Side::Left, 80.0f, 38.0f, 55.0f + 5.0f * sway, -90.0f);
    Arm(p, Side::Right, 80.0f, 38.0f, 55.0f - 5.0f * sway, -90.0f);
    Leg(p, Side::Left, 0.0f, 3.0f, 4.0f);
    Leg(p, Side::Right, 10.0f, 3.0f, 6.0f);
}

void Refuse(float phase, RigPose& p) {
    // Shakes the head and waves a raised hand: no.
    const float shake = Cycle(phase, 2.0f);
    Torso(p, -6.0f, -8.0f);
    Head(p, -2.0f, 30.0f * shake);
    Arm(p, Side::Right, 50.0f, -5.0f + 18.0f * shake, 85.0f, 20.0f);
    Arm(p, Side::Left, 3.0f, 8.0f, 12.0f);
    Leg(p, Side::Left, 0.0f, 3.0f, 3.0f);
    Leg(p, Side::Right, -10.0f, 3.0f, 6.0f, 8.0f);
}

void CrossArms(float phase, RigPose& p) {
    // Arms folded, face turned away, a foot tapping.
    const float tap = std::max(0.0f, Cycle(phase, 2.0f));
    Torso(p, -4.0f, 12.0f);
    Head(p, -10.0f, -40.0f, -5.0f);
    Arm(p, Side::Left, 30.0f, -5.0f, 100.0f, -80.0f);
    Arm(p, Side::Right, 38.0f, -5.0f, 95.0f, -80.0f);
    Leg(p, Side::Left, 0.0f, 4.0f, 3.0f);
    Leg(p, Side::Right, 8.0f, 6.0f, 6.0f + 10.0f * tap, 18.0f * tap);
}

void GunWalk(float phase, RigPose& p) {
    WalkBody(p, phase);
    const float s = Cycle(phase);
    Arm(p, Side::Left, -20.0f * s, 6.0f, 18.0f);
    Arm(p, Side::Right, 30.0f, 4.0f, 50.0f);
    p.prop = kPistol;
}

void GunRun(float phase, RigPose& p) {
    RunBody(p, phase);
    const float s = Cycle(phase);
    Arm(p, Side::Left, 10.0f - 45.0f * s, 10.0f, 85.0f);
    Arm(p, Side::Right, 22.0f, 8.0f, 70.0f);
    p.prop = kPistol;
}

void GunShot(float phase, RigPose& p) {
    // One-handed shot with the right arm, body turned side-on.
    const float kick = Recoil(phase);
    Torso(p, 2.0f - 3.0f * kick, -20.0f);
    Head(p, 4.0f, 20.0f);
    Arm(p, Side::Right, 90.0f + 15.0f * kick, 15.0f, 3.0f + 10.0f * kick);
    Arm(p, Side::Left, 3.0f, 10.0f, 15.0f);
    Leg(p, Side::Left, -6.0f, 6.0f, 6.0f, 5.0f);
    Leg(p, Side::Right, 10.0f, 6.0f, 8.0f);
    p.prop = kPistol;
}

void RifleWalk(float phase, RigPose& p) {
    // Rifle at the low ready across the body.
    WalkBody(p, phase);
    Arm(p, Side::Right, 25.0f, 0.0f, 55.0f);
    Arm(p, Side::Left, 55.0f, -30.0f, 35.0f);
    p.prop = kRifle;
}

void RifleRun(float phase, RigPose& p) {
    RunBody(p, phase);
    Arm(p, Side::Right, 20.0f, 5.0f, 95.0f);
    Arm(p, Side::Left, 60.0f, -35.0f, 60.0f);
    p.prop = kRifle;
}

void RifleShoot(float phase, RigPose& p) {
    // Rifle shouldered and level, cheek on the stock.
    const float kick = Recoil(phase);
    Body(p, {0.0f, -0.02f, -0.03f * kick});
    Torso(p, 6.0f - 5.0f * kick, -12.0f);
    Head(p, 10.0f, 10.0f, -8.0f);
    Arm(p, Side::Right, 60.0f + 6.0f * kick, -12.0f, 30.0f);
    Arm(p, Side::Left, 82.0f + 6.0f * kick, -28.0f, 8.0f);
    StanceLegs(p);
    p.prop = kRifle;
}

void LauncherWalk(float phase, RigPose& p) {
    // Launcher on the right shoulder: right hand on the grip below it, left hand on the tube.
    WalkBody(p, phase);
    Arm(p, Side::Right, 55.0f, -5.0f, 105.0f);
    Arm(p, Side::Left, 80.0f, -22.0f, 45.0f);
    p.prop = kLauncher;
}

void LauncherRun(float phase, RigPose& p) {
    RunBody(p, phase);
    Arm(p, Side::Right, 55.0f, -5.0f, 105.0f);
    Arm(p, Side::Left, 80.0f, -22.0f, 45.0f);
    p.prop = kLauncher;
}

void LauncherShoot(float phase, RigPose& p) {
    const float kick = Keys(phase, {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.6f, 0.0f}});
    Body(p, {0.0f, -0.04f, -0.08f * kick}, -4.0f * kick);
    Torso(p, 8.0f - 10.0f * kick);
    Head(p, 8.0f, 12.0f);
    Arm(p, Side::Right, 55.0f, -5.0f, 105.0f);
    Arm(p, Side::Left, 80.0f, -22.0f, 45.0f);
    StanceLegs(p);
    p.prop = kLauncher;
}

}  // namespace st::pose::humanoid
