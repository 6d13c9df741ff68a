/*
 * Checks that a fault in game code ends just the call it happened in. A missing reference or a bad
 * list index in Update or in a sequence becomes one log line naming the object, the behaviour and
 * the cause, and the frame carries on. Outside such a call, the fault reaches the caller as an
 * exception.
 */
#include <gtest/gtest.h>

#include "engine/core/list.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "tests/engine/core/test_behaviours.h"

namespace st::test {
namespace {

// The index picks which fault comes first: 0 to 2 reads the table and goes on to the unset
// reference, 5 fails at the table, and a negative value skips the read.
class Faulty : public Behaviour {
    ST_COMPONENT(Faulty)
public:
    Ref<Recorder> missing;
    List<int> table{1, 2, 3};
    int index = 0;
    int reached = 0;
    void Update() override {
        if (index >= 0) reached += table[index];  // index 5 ends the call here
        missing->updates += 0;                    // unset reference ends the call here
        ++reached;
    }
};

TEST(ContainmentTest, AFaultEndsOneCallWithOneLineAndTheFrameGoesOn) {
    Engine engine(Deterministic());
    GameObject& root = engine.scene().CreateObject("Root");
    GameObject& bad = engine.scene().CreateObject("Bad", &root);
    auto& faulty = bad.AddComponent<Faulty>();
    faulty.missing.SetLabel("missing");
    // Created after the faulty object, so its update count shows whether the frame went on past
    // the fault.
    auto& good = engine.scene().CreateObject("Good").AddComponent<Recorder>();

    LogCapture log;
    engine.Tick();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Root/Bad Faulty.Update: missing reference 'missing' (Recorder)");
    EXPECT_EQ(faulty.reached, 1);  // the table read ran, the line after the fault did not
    EXPECT_EQ(good.updates, 1);

    faulty.index = 5;
    faulty.table.SetLabel("table");
    engine.Tick();
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[1], "Root/Bad Faulty.Update: index 5 outside 'table' of size 3");
    EXPECT_EQ(good.updates, 2);
}

TEST(ContainmentTest, RefNoticesDestroyedTargets) {
    Engine engine(Deterministic());
    auto& rec = engine.scene().CreateObject("o").AddComponent<Recorder>();
    Ref<Recorder> ref(&rec);
    EXPECT_EQ(ref.Get(), &rec);
    engine.Destroy(&rec.gameObject());
    // Destroy only marks the object; it goes at the end of the tick, and the reference reads as
    // null from then on.
    engine.Tick();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW(ref->updates++, MissingReference);
}

TEST(ContainmentTest, FaultInsideASequenceEndsOnlyThatSequence) {
    class Seq : public Behaviour {
        ST_COMPONENT(Seq)
    public:
        List<int> empty;
        int after = 0;
        Sequence Run() {
            co_await NextFrame();
            // The index throws before anything is added, so after stays 0. The list has no label,
            // and the message therefore names none.
            after += empty[0];
            ++after;
        }
    };
    Engine engine(Deterministic());
    auto& s = engine.scene().CreateObject("s").AddComponent<Seq>();
    LogCapture log;
    s.StartSequence(s.Run());
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(s.after, 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "s Seq.sequence: index 0 outside of size 0");
    EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

}  // namespace
}  // namespace st::test
