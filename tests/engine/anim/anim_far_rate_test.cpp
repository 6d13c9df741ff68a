// Animators outside the engine's detail area advance every few frames by the time since their
// last advance: their states keep the same time as the near ones, a slice of them a frame. Far
// ones that time alone moves (no fade, no transitions) rest: they are not advanced at all, and
// whoever reads one sees what advancing would have shown.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace st {
namespace {

// With `transitions`, every animator carries one that never fires (time alone does not move
// them, so the far ones keep advancing in slices); without, the far ones rest.
struct Crowd {
    explicit Crowd(bool transitions = true) : engine(Config()), transitions_(transitions) {
        engine.detailArea() = {Vec3(0, 0, 0), 10.0f};
        near = &Add(Vec3(2, 0, 0));
        for (int i = 0; i < 8; ++i) far.push_back(&Add(Vec3(100, 0, float(i))));
    }
    static EngineConfig Config() {
        EngineConfig c;
        c.deterministic = true;
        c.fixed_frame_dt = 1.0f / 60.0f;
        return c;
    }
    Animator& Add(Vec3 at) {
        GameObject& o = engine.scene().CreateObject("Body");
        o.transform().SetPosition(at);
        auto made = std::make_unique<Animator>();
        if (transitions_) {
            made->parameters.Add({"Stop", AnimParamKind::Bool, 0.0f});
            made->transitions.Add({"", "Idle", 0.25f, -1.0f, {{"Stop", AnimConditionMode::IfTrue, 0.0f}}});
        }
        Animator& a = static_cast<Animator&>(o.AddComponent(std::move(made)));
        a.Play("Walk");
        return a;
    }
    AnimSystem& system() { return engine.System<AnimSystem>(); }

    Engine engine;
    bool transitions_;
    Animator* near = nullptr;
    std::vector<Animator*> far;
};

TEST(AnimFarRate, FarAnimatorsAdvanceInSlicesAndCatchUpTheStateTime) {
    Crowd c;
    c.engine.Tick();  // every animator starts near; the far ones leave for their slices
    EXPECT_EQ(c.system().NearCount(), 1u);
    EXPECT_EQ(c.system().size(), 9u);
    std::vector<int> advances(c.far.size(), 0);
    for (int frame = 0; frame < 48; ++frame) {
        if (frame == 21) {  // a state played from outside: the far ones' pending time stays with Walk
            c.near->Play("Run");
            for (Animator* a : c.far) a->Play("Run");
        }
        std::vector<float> before;
        for (Animator* a : c.far) before.push_back(a->normalizedTime());
        c.engine.Tick();
        int advanced = 0;
        for (std::size_t i = 0; i < c.far.size(); ++i) {
            if (c.far[i]->normalizedTime() == before[i]) continue;
            ++advanced;
            ++advances[i];
            EXPECT_EQ(c.far[i]->currentState(), c.near->currentState());
            EXPECT_NEAR(c.far[i]->normalizedTime(), c.near->normalizedTime(), 1e-4f) << "frame " << frame;
        }
        EXPECT_EQ(advanced, 2) << "frame " << frame;  // 8 far animators over 4 frames
    }
    for (int n : advances) EXPECT_EQ(n, 48 / AnimSystem::kFarInterval);
}

TEST(AnimFarRate, AnAnimatorComingIntoTheAreaAdvancesEveryFrameFromThenOn) {
    Crowd c;
    c.engine.Tick();
    Animator& a = *c.far[3];
    a.transform().SetPosition(Vec3(-3, 0, 1));
    for (int i = 0; i < AnimSystem::kFarInterval; ++i) c.engine.Tick();
    EXPECT_TRUE(c.system().IsNear(a));
    for (int i = 0; i < 5; ++i) {
        const float before = a.normalizedTime();
        c.engine.Tick();
        EXPECT_GT(a.normalizedTime(), before);
        EXPECT_NEAR(a.normalizedTime(), c.near->normalizedTime(), 1e-4f);
    }
    c.engine.detailArea() = {};  // no area: all near within one round
    for (int i = 0; i < AnimSystem::kFarInterval; ++i) c.engine.Tick();
    EXPECT_EQ(c.system().NearCount(), 9u);
    a.SetEnabled(false);
    EXPECT_EQ(c.system().size(), 8u);
}

TEST(AnimFarRate, RestingAnimatorsAreNotAdvancedYetReadAsIfTheyWere) {
    Crowd c(false);
    c.engine.Tick();
    EXPECT_EQ(c.system().NearCount(), 1u);
    EXPECT_EQ(c.system().RestingCount(), 8u);
    for (int frame = 0; frame < 40; ++frame) {
        // Played, faded and read from outside like the near one; a fade makes a far one advance
        // (in its slice) until the fade ends, then it rests again.
        if (frame == 5 || frame == 30) {
            c.near->Play("Run");
            for (Animator* a : c.far) a->Play("Run");
        }
        if (frame == 12) {
            c.near->CrossFade("Walk", 0.2f);
            for (Animator* a : c.far) a->CrossFade("Walk", 0.2f);
            EXPECT_EQ(c.system().RestingCount(), 0u);
        }
        c.engine.Tick();
        if (frame == 29) {
            EXPECT_EQ(c.system().RestingCount(), 8u) << "the fade is long over";
        }
        for (Animator* a : c.far) {
            if (!c.system().IsResting(*a)) continue;  // fading in its slice: a few frames behind
            ASSERT_EQ(a->currentState(), c.near->currentState()) << "frame " << frame;
            EXPECT_EQ(a->isInTransition(), c.near->isInTransition()) << "frame " << frame;
            EXPECT_NEAR(a->normalizedTime(), c.near->normalizedTime(), 1e-4f) << "frame " << frame;
        }
    }
    // The renderer's reading too.
    const AnimPoseInput near = c.near->PoseInput(), far = c.far[0]->PoseInput();
    EXPECT_EQ(far.from_state, near.from_state);
    EXPECT_NEAR(far.from_phase, near.from_phase, 1e-4f);
}

TEST(AnimFarRate, ARestingAnimatorTheAreaReachesAdvancesEveryFrameAgain) {
    Crowd c(false);
    c.engine.Tick();
    Animator& a = *c.far[5];
    ASSERT_TRUE(c.system().IsResting(a));
    a.transform().SetPosition(Vec3(1, 0, -2));
    for (int i = 0; i < AnimSystem::kRestCheckInterval; ++i) c.engine.Tick();
    EXPECT_TRUE(c.system().IsNear(a));
    EXPECT_EQ(c.system().RestingCount(), 7u);
    EXPECT_NEAR(a.machine().CurrentState().normalized_time, c.near->machine().CurrentState().normalized_time, 1e-4f);

    // Time while switched off does not count, resting or not.
    Animator& b = *c.far[2];
    const float off_at = b.normalizedTime();
    c.near->SetEnabled(false);
    b.SetEnabled(false);
    for (int i = 0; i < 10; ++i) c.engine.Tick();
    EXPECT_EQ(b.normalizedTime(), off_at);
    c.near->SetEnabled(true);
    b.SetEnabled(true);
    for (int i = 0; i < 7; ++i) c.engine.Tick();
    EXPECT_NEAR(b.normalizedTime(), c.near->normalizedTime(), 1e-4f);
    EXPECT_EQ(c.system().size(), 9u);
}

}  // namespace
}  // namespace st
