// Handlers live as long as their tokens.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/ads/subscription.h"
#include "engine/core/log.h"

namespace st::ads {
namespace {

TEST(AdsSubscription, AnEndedTokenIsNeverCalled) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Subscription kept =
        signal.Subscribe([&](int v) { calls.push_back("kept " + std::to_string(v)); });
    {
        // Ended by its destructor at the closing brace, whereas the next one is ended by an
        // explicit Reset; both ways must silence the handler.
        Subscription scene = signal.Subscribe([&](int) { calls.push_back("ended"); });
    }
    Subscription reset = signal.Subscribe([&](int) { calls.push_back("reset"); });
    reset.Reset();
    EXPECT_FALSE(reset.Active());
    signal.Deliver(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept 1"}));
    // Ended handlers have to leave the signal, not just be skipped, or a long-lived signal would
    // collect them.
    EXPECT_EQ(signal.HandlerCount(), 1u);
}

// Relies on handlers being called in the order they subscribed: the first one runs while the
// second is still due in the same delivery. Deliver must therefore check that a handler is alive
// right before calling it, not once at the start.
TEST(AdsSubscription, AHandlerEndingAnotherScopeStopsItsCallAtOnce) {
    Signal<int> signal;
    std::vector<std::string> calls;
    std::optional<Subscription> second;
    Subscription first = signal.Subscribe([&](int) {
        calls.push_back("first");
        second.reset();  // the scene of the second handler ends during the delivery
    });
    second = signal.Subscribe([&](int) { calls.push_back("second"); });
    signal.Deliver(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(AdsSubscription, AHandlerMayEndItselfAndSubscribeOthers) {
    Signal<int> signal;
    std::vector<std::string> calls;
    std::vector<Subscription> tokens;
    // Declared before it is assigned because the handler captures it by reference and resets it
    // from within.
    Subscription self;
    self = signal.Subscribe([&](int v) {
        calls.push_back("self " + std::to_string(v));
        self.Reset();
        // Runs after the handler has ended itself but still uses its captures, so the signal must
        // keep the callable alive until the call returns. The new token goes into `tokens`; as a
        // temporary it would end its handler at once.
        tokens.push_back(
            signal.Subscribe([&](int w) { calls.push_back("new " + std::to_string(w)); }));
    });
    signal.Deliver(1);  // the handler subscribed during delivery waits for the next event
    signal.Deliver(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "new 2"}));
}

TEST(AdsSubscription, AThrowingHandlerEndsOnlyItsOwnCall) {
    Signal<int> signal;
    std::vector<int> seen;
    // Subscribed ahead of the working handler, so that an exception escaping Deliver would keep
    // the other from being called.
    Subscription broken = signal.Subscribe([](int) { throw std::out_of_range("list index 7"); });
    Subscription fine = signal.Subscribe([&](int v) { seen.push_back(v); });
    LogCapture log;
    signal.Deliver(1);
    signal.Deliver(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // Two deliveries give two errors: a throwing handler stays subscribed and is called again.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("list index 7"), std::string::npos);
}

TEST(AdsSubscription, ATokenMayOutliveItsSignalAndMove) {
    Subscription token;
    {
        Signal<int> signal;
        Subscription inner = signal.Subscribe([](int) {});
        // Moving hands the subscription over, so the destruction of `inner` at the end of the
        // block ends nothing.
        token = std::move(inner);
        EXPECT_TRUE(token.Active());
        EXPECT_FALSE(inner.Active());  // NOLINT(bugprone-use-after-move): moved-from is empty
    }
    // The token must notice that its signal is gone; Reset then has nothing to detach from and
    // must not touch the destroyed signal.
    EXPECT_FALSE(token.Active());
    token.Reset();
}

// Answers arrive in the reverse order of the requests, so they are matched by id and not by
// position. Delivering uses an entry up, which makes the later 9 for the first id a no-op and
// leaves nothing pending.
TEST(AdsCallbackTable, EachRequestGetsOnlyItsOwnResultOnce) {
    CallbackTable<int> table;
    std::vector<std::pair<char, int>> calls;
    auto [a, id_a] = table.Add([&](int v) { calls.emplace_back('a', v); });
    auto [b, id_b] = table.Add([&](int v) { calls.emplace_back('b', v); });
    table.Deliver(id_b, 2);
    table.Deliver(id_a, 1);
    table.Deliver(id_a, 9);  // already answered
    EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'b', 2}, {'a', 1}}));
    EXPECT_EQ(table.PendingCount(), 0u);
}

}  // namespace
}  // namespace st::ads
