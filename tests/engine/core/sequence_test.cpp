/*
 * Runs coroutine sequences and delayed calls on a behaviour with frames of 0.1 s, and checks on
 * which frame they resume, fire or end. A Sequencer notes its progress in marks, ticks and calls,
 * which the tests read after a number of ticks. Calls by name pass through an operation invoker
 * that the fixture installs, since Invoke is given only a string.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/core/test_behaviours.h"

namespace st::test {
namespace {

class Sequencer : public Behaviour {
    ST_COMPONENT(Sequencer)
public:
    std::vector<std::pair<std::string, std::int64_t>> marks;
    void Mark(const std::string& what) { marks.emplace_back(what, Time::frameCount()); }

    Sequence Frames3ThenSecond() {
        Mark("begin");
        co_await Frames(3);
        Mark("frames");
        co_await Seconds(1.0);
        Mark("second");
    }
    Sequence WaitForFlag() {
        co_await Until([this] { return flag; });
        Mark("flag");
    }
    // Never finishes by itself, so it has to be ended from outside, which makes it the subject for
    // deactivation, destruction and StopAllSequences.
    Sequence Forever() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
    bool flag = false;
    int ticks = 0;
    int calls = 0;
    void Ping() { ++calls; }
};

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() {
        // Returns false with a message for an unknown name, and that text ends up in the error
        // log. The cast holds because Sequencer is the only component class these tests invoke on.
        engine.SetOperationInvoker([](Component& c, std::string_view op, std::string& error) {
            if (op == "Ping") {
                static_cast<Sequencer&>(c).Ping();
                return true;
            }
            error = "no operation '" + std::string(op) + "'";
            return false;
        });
    }
    // Declaration order matters: object needs the engine and seq needs the object, and all three
    // exist before the constructor body installs the invoker.
    Engine engine{Deterministic(0.1f)};
    GameObject& object = engine.scene().CreateObject("seq");
    Sequencer& seq = object.AddComponent<Sequencer>();
};

TEST_F(SequenceTest, WaitsFramesThenGameSeconds) {
    seq.StartSequence(seq.Frames3ThenSecond());
    ASSERT_EQ(seq.marks.size(), 1u);  // ran at once up to its first wait
    EXPECT_EQ(seq.marks[0].second, 0);
    for (int i = 0; i < 20; ++i) engine.Tick();
    ASSERT_EQ(seq.marks.size(), 3u);
    EXPECT_EQ(seq.marks[1].second, 3);
    EXPECT_EQ(seq.marks[2].second, 13);  // 1 s later at 0.1 s per frame
    EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

TEST_F(SequenceTest, UntilResumesOnceTheConditionHolds) {
    seq.StartSequence(seq.WaitForFlag());
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_TRUE(seq.marks.empty());
    seq.flag = true;
    engine.Tick();
    ASSERT_EQ(seq.marks.size(), 1u);
}

TEST_F(SequenceTest, DeactivationEndsSequencesForGood) {
    seq.StartSequence(seq.Forever());
    for (int i = 0; i < 3; ++i) engine.Tick();
    EXPECT_EQ(seq.ticks, 3);
    object.SetActive(false);
    engine.Tick();
    object.SetActive(true);
    for (int i = 0; i < 3; ++i) engine.Tick();
    // Still 3: showing the object again does not revive the sequence, which would have brought the
    // count to 6.
    EXPECT_EQ(seq.ticks, 3);
    EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

TEST_F(SequenceTest, DestructionAndStopAllEndSequences) {
    seq.StartSequence(seq.Forever());
    seq.StopAllSequences();
    engine.Tick();
    // StartSequence ran the coroutine only up to its first NextFrame, which comes before the
    // increment, so stopping it there leaves 0.
    EXPECT_EQ(seq.ticks, 0);
    seq.StartSequence(seq.Forever());
    engine.Destroy(&object);
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

TEST_F(SequenceTest, DelayedCallsFireOnceAfterTheirDelayAndCanBeCancelled) {
    seq.Invoke("Ping", 0.5f);
    EXPECT_TRUE(seq.IsInvoking("Ping"));
    for (int i = 0; i < 4; ++i) engine.Tick();
    EXPECT_EQ(seq.calls, 0);
    engine.Tick();  // t = 0.5
    EXPECT_EQ(seq.calls, 1);
    EXPECT_FALSE(seq.IsInvoking("Ping"));
    seq.Invoke("Ping", 0.2f);
    seq.CancelInvoke("Ping");
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_EQ(seq.calls, 1);
}

TEST_F(SequenceTest, RepeatingCallsAndUnknownOperations) {
    seq.InvokeRepeating("Ping", 0.0f, 0.3f);
    for (int i = 0; i < 10; ++i) engine.Tick();  // t = 0.1 .. 1.0: calls at 0.1(due 0), 0.3, 0.6, 0.9
    EXPECT_EQ(seq.calls, 4);
    seq.CancelInvoke();
    LogCapture log;
    seq.Invoke("Nope", 0);
    engine.Tick();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("seq Sequencer.Invoke: no operation 'Nope'"), std::string::npos);
}

}  // namespace
}  // namespace st::test
