/*
 * Evaluates the procedural humanoid and quadruped poses into a fixed buffer of part matrices and
 * compares the results. The parameterised tests put both models through the same rules: distinct
 * states, a fallback to the rest pose, exact blend ends and tolerance of bad input. The humanoid
 * tests then read part positions to see that a pose looks like its state, and feed a pose from a
 * state machine in the middle of a fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "engine/anim/anim_state_machine.h"
#include "engine/anim/humanoid_pose.h"
#include "engine/anim/quadruped_pose.h"

namespace st {
namespace {

using Parts = std::array<PosePart, 24>;
using Evaluate = std::size_t (*)(const AnimPoseInput&, std::span<PosePart>);

// What the shared tests need to know about one model. The evaluator returns the number of parts it
// wrote, or 0 when the buffer is too small. The clip span only views the defaults, so their
// storage must outlive the model.
struct Model {
    const char* name;
    Evaluate evaluate;
    std::span<const AnimClipDefaults> clips;
    const char* rest_state;
    std::vector<std::string> required;
};

// The blend test takes the first two required names as its two ends, so those must stay clearly
// different poses.
const Model kHumanoid{"humanoid", EvaluateHumanoidPose, HumanoidClipDefaults(), "Idle",
                      {"Idle", "Walk", "Run", "Sit", "Typing", "Crawl", "Swim01", "Guard", "Kick", "Attack", "Shoot",
                       "Idle_Aim", "Damage", "Down", "Die", "Greet", "Greet_01", "ShakeHand", "HandsShake", "Kiss",
                       "Hug", "Refuse", "Refuse_01", "Gun_Run", "Gun_walk", "Gun_Shot", "Rifle_Run", "Rifle_walk",
                       "Rifle_Shoot", "RPG_Run", "RPG_walk", "RPG_Shoot"}};
const Model kQuadruped{"quadruped", EvaluateQuadrupedPose, QuadrupedClipDefaults(), "A_idle",
                       {"A_idle", "A_walk", "A_play", "A_cry", "B_idle", "C_idle", "D_idle", "E_idle"}};

std::size_t Pose(const Model& model, const AnimPoseInput& input, Parts& parts) {
    return model.evaluate(input, parts);
}

// Returns the largest absolute gap between matching matrix entries, rotation and translation
// alike. Only the first count parts are compared, and a count of 0 gives 0, so callers need a
// count they have checked.
float Difference(const Parts& a, const Parts& b, std::size_t count) {
    float worst = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                worst = std::max(worst, std::abs(a[i].local_to_model[c][r] - b[i].local_to_model[c][r]));
            }
        }
    }
    return worst;
}

// The fourth column of the matrix is the translation. Using the enum value as the index relies on
// the evaluator writing the body parts in enum order.
glm::vec3 Centre(const Parts& parts, HumanoidPart part) {
    return glm::vec3(parts[static_cast<std::size_t>(part)].local_to_model[3]);
}

class PoseModels : public testing::TestWithParam<const Model*> {};

TEST_P(PoseModels, EveryRequiredStateHasADistinctPose) {
    const Model& model = *GetParam();
    // States are looked up by hash, so two names with the same hash would share one pose. The set
    // drops repeats, and a collision shows as a smaller size.
    std::set<std::uint32_t> hashes;
    for (const AnimClipDefaults& clip : model.clips) {
        EXPECT_GT(clip.length_seconds, 0.0f) << clip.name;
        hashes.insert(AnimHash(clip.name));
    }
    EXPECT_EQ(hashes.size(), model.clips.size()) << "two states share a hash";

    for (const std::string& state : model.required) {
        SCOPED_TRACE(state);
        EXPECT_TRUE(std::any_of(model.clips.begin(), model.clips.end(),
                                [&](const AnimClipDefaults& c) { return c.name == state; }));
        if (state == model.rest_state) continue;
        // Compared with the rest pose at the same phases; no state is meant to look like it.
        float most = 0.0f;
        // A moving pose may pass close to the rest pose at one phase, so the largest gap over
        // three phases counts.
        for (const float phase : {0.2f, 0.45f, 0.7f}) {
            Parts rest, posed;
            const std::size_t count = Pose(model, SingleStatePose(model.rest_state, phase), rest);
            // A posed state may write more parts than the rest pose, such as a held weapon. Only
            // the parts both have are compared, so the extra ones cannot make a state pass as
            // distinct.
            ASSERT_EQ(Pose(model, SingleStatePose(state, phase), posed) >= count, true);
            most = std::max(most, Difference(rest, posed, count));
        }
        EXPECT_GT(most, 0.05f);
    }
}

TEST_P(PoseModels, AStateWithoutAPoseLooksLikeTheRestPose) {
    const Model& model = *GetParam();
    Parts rest, unknown;
    const std::size_t count = Pose(model, SingleStatePose(model.rest_state, 0.3f), rest);
    ASSERT_EQ(Pose(model, SingleStatePose("Moonwalk", 0.3f), unknown), count);
    // Exactly zero is expected because an unknown hash must run the same calculation as the rest
    // state, not an approximation of it.
    EXPECT_EQ(Difference(rest, unknown, count), 0.0f);
}

TEST_P(PoseModels, BlendEndsEqualTheTwoPoses) {
    const Model& model = *GetParam();
    const std::string_view from = model.required[0], to = model.required[1];
    Parts a, b, blended;
    const std::size_t count = Pose(model, SingleStatePose(from, 0.3f), a);
    Pose(model, SingleStatePose(to, 0.6f), b);
    // The fields are from state, from phase, to state, to phase and blend. Blend 0 must give the
    // first pose bit for bit and blend 1 the second, so that a fade neither starts nor ends with a
    // jump; halfway must differ from both.
    AnimPoseInput input{AnimHash(from), 0.3f, AnimHash(to), 0.6f, 0.0f};

    ASSERT_EQ(Pose(model, input, blended), count);
    EXPECT_EQ(Difference(blended, a, count), 0.0f);
    input.blend = 1.0f;
    Pose(model, input, blended);
    EXPECT_EQ(Difference(blended, b, count), 0.0f);
    input.blend = 0.5f;
    Pose(model, input, blended);
    EXPECT_GT(Difference(blended, a, count), 0.01f);
    EXPECT_GT(Difference(blended, b, count), 0.01f);
}

TEST_P(PoseModels, ATooSmallBufferGetsNothingAndBadNumbersStillPose) {
    const Model& model = *GetParam();
    std::array<PosePart, 4> small;
    EXPECT_EQ(model.evaluate(SingleStatePose(model.rest_state, 0.0f), small), 0u);
    Parts parts;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The from phase and the blend are NaN and the to phase is 7, far outside 0 to 1. The
    // evaluator must still write parts with finite numbers, since one NaN in a matrix would spread
    // to whatever is multiplied by it.
    ASSERT_GT(Pose(model, {AnimHash(model.rest_state), nan, AnimHash(model.rest_state), 7.0f, nan}, parts), 0u);
    for (const PosePart& part : parts) {
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(part.local_to_model[c][0]));
    }
}

// The generator turns the model's name into the test suffix; without it gtest would number the two
// cases.
INSTANTIATE_TEST_SUITE_P(Models, PoseModels, testing::Values(&kHumanoid, &kQuadruped),
                         [](const testing::TestParamInfo<const Model*>& param_info) { return std::string(param_info.param->name); });

// A few poses checked for what they must show, in model space (+Y up, +Z forward, +X left).
TEST(HumanoidPose, PosesReadAsTheirStates) {
    Parts parts;
    // Each call overwrites the shared buffer and returns a copy, so several poses can be held and
    // compared while parts keeps the latest one.
    const auto pose = [&](std::string_view state, float phase) {
        EvaluateHumanoidPose(SingleStatePose(state, phase), parts);
        return parts;
    };

    // Standing: the soles on the ground, the head at the top.
    Parts idle = pose("Idle", 0.0f);
    EXPECT_NEAR(Centre(idle, HumanoidPart::FootLeft).y, 0.035f, 0.01f);
    EXPECT_NEAR(Centre(idle, HumanoidPart::Head).y, 1.6f, 0.05f);

    // Walking swings the legs apart along z; running reaches further and leans the head forward.
    Parts walk = pose("Walk", 0.25f), run = pose("Run", 0.25f);
    const float walk_stride = Centre(walk, HumanoidPart::FootLeft).z - Centre(walk, HumanoidPart::FootRight).z;
    const float run_stride = Centre(run, HumanoidPart::FootLeft).z - Centre(run, HumanoidPart::FootRight).z;
    EXPECT_GT(walk_stride, 0.3f);
    EXPECT_GT(run_stride, walk_stride);
    EXPECT_GT(Centre(run, HumanoidPart::Head).z, Centre(walk, HumanoidPart::Head).z + 0.1f);
    // At this phase the left foot is in front, so the left hand must be behind the right one.
    EXPECT_LT(Centre(walk, HumanoidPart::HandLeft).z, Centre(walk, HumanoidPart::HandRight).z);  // arms opposite

    // Sitting: thighs level at seat height, shins upright.
    Parts sit = pose("Sit", 0.0f);
    EXPECT_NEAR(Centre(sit, HumanoidPart::UpperLegLeft).y, 0.49f, 0.03f);
    EXPECT_NEAR(Centre(sit, HumanoidPart::LowerLegLeft).z, 0.42f, 0.03f);

    // Down and Die end lying on the ground, face up and face down.
    for (const char* state : {"Down", "Die"}) {
        Parts lying = pose(state, 1.0f);
        for (std::size_t i = 0; i < 18; ++i) EXPECT_LT(lying[i].local_to_model[3].y, 0.3f) << state << " part " << i;
    }
    // The tie sits on the front of the torso, which makes it a marker for facing: above the
    // torso's centre when lying face up, below it when face down.
    EXPECT_GT(pose("Down", 1.0f)[static_cast<std::size_t>(HumanoidPart::Tie)].local_to_model[3].y,
              Centre(pose("Down", 1.0f), HumanoidPart::Torso).y);
    EXPECT_LT(pose("Die", 1.0f)[static_cast<std::size_t>(HumanoidPart::Tie)].local_to_model[3].y,
              Centre(pose("Die", 1.0f), HumanoidPart::Torso).y);

    // Kick raises the right foot high in front; the left stays down.
    Parts kick = pose("Kick", 0.38f);
    EXPECT_GT(Centre(kick, HumanoidPart::FootRight).y, 0.7f);
    EXPECT_GT(Centre(kick, HumanoidPart::FootRight).z, 0.5f);
    EXPECT_LT(Centre(kick, HumanoidPart::FootLeft).y, 0.1f);

    // Shooting and aiming hold both hands out in front at shoulder height, with a weapon.
    for (const char* state : {"Shoot", "Idle_Aim"}) {
        Parts aim = pose(state, 0.5f);
        for (const HumanoidPart hand : {HumanoidPart::HandLeft, HumanoidPart::HandRight}) {
            EXPECT_GT(Centre(aim, hand).z, 0.5f) << state;
            EXPECT_NEAR(Centre(aim, hand).y, 1.4f, 0.1f) << state;
        }
        // The buffer still holds the pose of the last call, which is the one copied into aim. The
        // weapon takes the last slot.
        EXPECT_EQ(parts[kHumanoidMaxParts - 1].part, static_cast<std::uint8_t>(HumanoidPart::Prop)) << state;
    }

    // Greeting waves the right hand above the shoulder, and the hand moves during the loop.
    Parts wave_a = pose("Greet", 0.125f), wave_b = pose("Greet", 0.375f);
    EXPECT_GT(Centre(wave_a, HumanoidPart::HandRight).y, 1.5f);
    EXPECT_GT(glm::distance(Centre(wave_a, HumanoidPart::HandRight), Centre(wave_b, HumanoidPart::HandRight)), 0.1f);
}

TEST(HumanoidPose, FollowsAStateMachineThroughACrossFade) {
    AnimStateMachine machine("Walker");
    ASSERT_TRUE(machine.Load(MachineDescFromClips(HumanoidClipDefaults(), "Idle")));
    EXPECT_EQ(machine.StateCount(), HumanoidClipDefaults().size());
    machine.CrossFade("Sit", 0.5f);
    // 0.125 s of a 0.5 s fade is 0.25.
    machine.Update(0.125f);  // a quarter of the way

    Parts from, to, mid;
    const AnimPoseInput input = machine.PoseInput();
    // Giving the same state and phase on both sides yields that end of the fade alone. The phases
    // come from the machine, so both ends match the moment at which the blended pose is taken.
    EvaluateHumanoidPose({input.from_state, input.from_phase, input.from_state, input.from_phase, 1.0f}, from);
    EvaluateHumanoidPose({input.to_state, input.to_phase, input.to_state, input.to_phase, 1.0f}, to);
    EvaluateHumanoidPose(input, mid);
    // A quarter through the fade the pelvis is a quarter of the way down to the seat.
    ASSERT_NEAR(input.blend, 0.25f, 1e-5f);
    const float pelvis_from = Centre(from, HumanoidPart::Pelvis).y, pelvis_to = Centre(to, HumanoidPart::Pelvis).y;
    EXPECT_NEAR(Centre(mid, HumanoidPart::Pelvis).y, pelvis_from + 0.25f * (pelvis_to - pelvis_from), 0.01f);
}

}  // namespace
}  // namespace st
