// Which per-frame entry points a behaviour gets (only those its class overrides) and the
// per-frame rate of Behaviour::SetUpdateInterval.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/core/test_behaviours.h"

namespace st::test {
namespace {

// The member order matters: the case table writes its expected values as {update, late, fixed}, so
// {10, 0, 10} means ten updates, no late updates and ten fixed steps.
struct Counts {
    int update = 0, late = 0, fixed = 0;
};

class UpdateOnly : public Behaviour {
    ST_COMPONENT(UpdateOnly)
public:
    void Update() override { ++n.update; }
    Counts n;
};

class LateOnly : public Behaviour {
    ST_COMPONENT(LateOnly)
public:
    void LateUpdate() override { ++n.late; }
    Counts n;
};

class FixedOnly : public Behaviour {
    ST_COMPONENT(FixedOnly)
public:
    void FixedUpdate() override { ++n.fixed; }
    Counts n;
};

// LateUpdate comes from the intermediate base, Update from the class itself.
class LateBase : public Behaviour {
    ST_COMPONENT(LateBase)
public:
    void LateUpdate() override { ++n.late; }
    Counts n;
};
class UpdateOnLateBase : public LateBase {
    ST_COMPONENT(UpdateOnLateBase)
public:
    void Update() override { ++n.update; }
};

// A subclass that does not declare itself: its own overrides are unknown to the macro of its base.
class Undeclared : public UpdateOnly {
public:
    void FixedUpdate() override { ++n.fixed; }
};

class StartOnly : public Behaviour {
    ST_COMPONENT(StartOnly)
public:
    void Start() override { ++starts; }
    int starts = 0;
};

// Builds a fresh engine for each call, so no counts carry over between cases. T needs a default
// constructor and a member n; the return copies n before the engine, whose scene holds the
// behaviour, goes out of scope.
template <class T>
Counts RunFrames(int frames) {
    // Frames of 0.02 s with fixed steps of 0.02 s: one fixed step a frame.
    EngineConfig config = Deterministic(0.02f);
    config.fixed_delta_time = 0.02f;
    Engine engine(config);
    T& b = engine.scene().CreateObject("o").AddComponent<T>();
    for (int i = 0; i < frames; ++i) engine.Tick();
    return b.n;
}

TEST(FrameDispatchTest, EachClassGetsTheEntryPointsItOrABaseBetweenOverrides) {
    struct Case {
        const char* name;
        Counts (*run)(int);
        std::uint8_t phases;
        Counts expected;
    };
    using namespace frame_phase;
    // The last row reports kAll yet expects no late updates: Undeclared does not override
    // LateUpdate, so being offered that phase leaves n.late at 0.
    const Case cases[] = {
        {"UpdateOnly", RunFrames<UpdateOnly>, kUpdate, {10, 0, 0}},
        {"LateOnly", RunFrames<LateOnly>, kLateUpdate, {0, 10, 0}},
        {"FixedOnly", RunFrames<FixedOnly>, kFixedUpdate, {0, 0, 10}},
        {"UpdateOnLateBase", RunFrames<UpdateOnLateBase>, kUpdate | kLateUpdate, {10, 10, 0}},
        {"Undeclared", RunFrames<Undeclared>, kAll, {10, 0, 10}},
    };
    Engine engine;
    GameObject& o = engine.scene().CreateObject("probe");
    // Read in the same order as cases, because the loop below pairs the two arrays by index; a
    // class added to one needs its entry at the same place in the other.
    const std::uint8_t declared[] = {o.AddComponent<UpdateOnly>().FramePhases(),
                                     o.AddComponent<LateOnly>().FramePhases(),
                                     o.AddComponent<FixedOnly>().FramePhases(),
                                     o.AddComponent<UpdateOnLateBase>().FramePhases(),
                                     o.AddComponent<Undeclared>().FramePhases()};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(int(declared[i]), int(c.phases));
        const Counts n = c.run(10);
        EXPECT_EQ(n.update, c.expected.update);
        EXPECT_EQ(n.late, c.expected.late);
        EXPECT_EQ(n.fixed, c.expected.fixed);
    }
    EXPECT_EQ(int(Recorder().FramePhases()), int(kAll));
}

TEST(FrameDispatchTest, ABehaviourWithoutFrameEntryPointsStartsButStaysOutOfTheFrameList) {
    Engine engine(Deterministic());
    StartOnly& s = engine.scene().CreateObject("s").AddComponent<StartOnly>();
    engine.scene().CreateObject("u").AddComponent<UpdateOnly>();
    for (int i = 0; i < 3; ++i) engine.Tick();
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(engine.FrameListSize(), 1u);
    // Rejoining is a second way into the frame list, so it is tried as well: after the toggle the
    // list must still hold nothing but the UpdateOnly.
    s.SetEnabled(false);
    s.SetEnabled(true);
    engine.Tick();
    EXPECT_EQ(engine.FrameListSize(), 1u);
}

// Adds up the deltaTime of its steps and remembers the frames it stepped on; can change its
// interval from inside its own Update.
class Timer : public Behaviour {
    ST_COMPONENT(Timer)
public:
    void Update() override {
        update_sum += Time::deltaTime();
        frames.push_back(Time::frameCount());
        // Applied after this step has been recorded, and reset to 0 so that the request is made
        // once; 0 means no change is pending.
        if (switch_to > 0) {
            SetUpdateInterval(switch_to);
            switch_to = 0;
        }
    }
    void LateUpdate() override {
        late_sum += Time::deltaTime();
        ++lates;
    }
    double update_sum = 0, late_sum = 0;
    int lates = 0;
    int switch_to = 0;
    std::vector<std::int64_t> frames;
};

TEST(UpdateIntervalTest, AnIntervalStepsEveryNthFrameAndItsTimeAddsUpToTheGameTime) {
    struct Case {
        int interval;
        float frame_dt;
        float time_scale;
    };
    for (const Case c : {Case{4, 1.0f / 60, 1}, Case{3, 0.05f, 1}, Case{4, 1.0f / 30, 0.5f}}) {
        SCOPED_TRACE(c.interval);
        Engine engine(Deterministic(c.frame_dt));
        Time::setTimeScale(c.time_scale);
        Timer& t = engine.scene().CreateObject("t").AddComponent<Timer>();
        engine.Tick();
        t.SetUpdateInterval(c.interval);
        EXPECT_EQ(t.updateInterval(), c.interval);
        const double from = t.update_sum;
        const double start = engine.time().time;
        const std::size_t first = t.frames.size();
        // A run of interval * 30 frames holds exactly 30 steps wherever the first one falls: for
        // interval 4 that is 120 frames.
        const int frames = c.interval * 30;
        for (int i = 0; i < frames; ++i) engine.Tick();
        ASSERT_EQ(t.frames.size() - first, std::size_t(30));
        // Starts at the second step after the change, since the distance from the last every-frame
        // step to the first one on the interval need not be a full interval.
        for (std::size_t i = first + 1; i < t.frames.size(); ++i)
            EXPECT_EQ(t.frames[i] - t.frames[i - 1], c.interval);
        // Every step's deltaTime is the time since the previous one: they add up to the game
        // time up to the last step.
        const double last_step = double(t.frames.back() - (first ? t.frames[first - 1] : 0));
        // A full step carries interval * frame_dt * time_scale: in the last case 4 * 1/30 * 0.5,
        // about 0.067 s of game time.
        EXPECT_NEAR(t.update_sum - from, last_step * c.frame_dt * c.time_scale, 1e-4);
        EXPECT_LE(t.update_sum - from, engine.time().time - start + 1e-6);
        EXPECT_NEAR(t.late_sum, t.update_sum, 1e-6);  // LateUpdate on the same frames, same time
        EXPECT_EQ(t.lates, int(t.frames.size()));
        // The scale is set through a static call, not on this engine object, so it is put back
        // before the next engine is built.
        Time::setTimeScale(1);
    }
}

TEST(UpdateIntervalTest, BehavioursOnAnIntervalAreSpreadOverTheFrames) {
    Engine engine(Deterministic());
    std::vector<Timer*> timers;
    for (int i = 0; i < 12; ++i) timers.push_back(&engine.scene().CreateObject("t").AddComponent<Timer>());
    engine.Tick();
    // Twelve timers on an interval of 4 leave 12 / 4 = 3 steps for each frame; without the
    // spreading, all twelve could land on the same one.
    for (Timer* t : timers) t->SetUpdateInterval(4);
    std::vector<std::size_t> before;
    for (int frame = 0; frame < 8; ++frame) {
        before.clear();
        for (Timer* t : timers) before.push_back(t->frames.size());
        engine.Tick();
        int stepped = 0;
        for (std::size_t i = 0; i < timers.size(); ++i) stepped += int(timers[i]->frames.size() - before[i]);
        EXPECT_EQ(stepped, 3) << "frame " << frame;
    }
}

TEST(UpdateIntervalTest, BackToEveryFrameFromItsOwnStepWithTheSkippedTimeOnce) {
    Engine engine(Deterministic(0.1f));
    Timer& t = engine.scene().CreateObject("t").AddComponent<Timer>();
    t.switch_to = 5;  // asks for the interval from inside its Update: this frame's LateUpdate stays
    engine.Tick();
    EXPECT_EQ(t.lates, 1);
    // Frames 2 to 13 have room for at most three steps five frames apart, and with the one on
    // frame 1 that makes the limit of 4 below.
    for (int i = 0; i < 12; ++i) engine.Tick();
    const std::size_t far_steps = t.frames.size();
    EXPECT_LE(far_steps, 4u);
    t.switch_to = 1;
    while (t.frames.size() == far_steps) engine.Tick();  // its next step switches back
    const double sum = t.update_sum;
    // Five more every-frame steps: with the switching step that is far_steps + 1 + 5, and their
    // time is 5 * 0.1 = 0.5 s, so none of the earlier skipped time is counted again.
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_EQ(t.frames.size(), far_steps + 6);
    for (std::size_t i = far_steps + 1; i < t.frames.size(); ++i) EXPECT_EQ(t.frames[i] - t.frames[i - 1], 1);
    EXPECT_NEAR(t.update_sum - sum, 0.5, 1e-5);
    EXPECT_NEAR(t.update_sum, engine.time().time, 1e-4);  // nothing lost or counted twice
    EXPECT_EQ(t.lates, int(t.frames.size()));
}

TEST(UpdateIntervalTest, ARejoiningBehaviourKeepsItsIntervalAndABadIntervalIsAnError) {
    Engine engine(Deterministic());
    Timer& t = engine.scene().CreateObject("t").AddComponent<Timer>();
    t.SetUpdateInterval(3);  // before it started: its entry is made with it
    for (int i = 0; i < 9; ++i) engine.Tick();
    EXPECT_EQ(t.frames.size(), 3u);
    t.gameObject().SetActive(false);
    engine.Tick();
    t.gameObject().SetActive(true);
    // Nine frames at interval 3 give three more steps, 3 + 3 = 6; had the interval been lost on
    // rejoining, there would be nine more.
    for (int i = 0; i < 9; ++i) engine.Tick();
    EXPECT_EQ(t.frames.size(), 6u);

    LogCapture log;
    // Zero is refused with one logged message and replaced by 1, every frame, instead of keeping
    // the old 3; the four ticks below therefore add four steps.
    t.SetUpdateInterval(0);
    EXPECT_EQ(t.updateInterval(), 1);
    EXPECT_EQ(log.Count("SetUpdateInterval"), 1u);
    const std::size_t steps = t.frames.size();
    for (int i = 0; i < 4; ++i) engine.Tick();
    EXPECT_EQ(t.frames.size(), steps + 4);
}

}  // namespace
}  // namespace st::test
