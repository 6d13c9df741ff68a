// Animators outside the engine's detail area advance every few frames by the time since their
// last advance: their states keep the same time as the near ones, a slice of them a frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace st {
namespace {

struct Crowd {
    Crowd() : engine(Config()) {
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
        Animator& a = o.AddComponent<Animator>();
        a.Play("Walk");
        return a;
    }
    AnimSystem& system() { return engine.System<AnimSystem>(); }

    Engine engine;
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

}  // namespace
}  // namespace st
