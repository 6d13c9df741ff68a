// Service B played locally: results reach their callbacks through Pump, once each.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "tests/engine/ads/ads_fixture.h"

namespace st::ads {
namespace {

using platform::AdLoadOutcome;
using platform::AdShowOutcome;

// Pins the numeric values of the results, so reordering the enumerators stops the build instead of
// silently changing what a stored or passed integer means.
static_assert(int(ShowResult::Failed) == 0 && int(ShowResult::Skipped) == 1 &&
              int(ShowResult::Finished) == 2);

constexpr const char* kPlacement = "rewardedVideo";

class AdsServiceB : public ::testing::Test {
protected:
    // Initialised (1 s) with the placement loaded (1 s more).
    void SetUp() override {
        b_.Initialize(test::kGameId);
        Pump(2.0);
        ASSERT_TRUE(b_.IsReady(kPlacement));
    }
    // `until` is an absolute time on the fixture's clock, not a length; tests therefore pass `t_ +
    // seconds`, counting from the 2.0 reached in SetUp.
    void Pump(double until) { test::PumpTo(ads_, t_, until); }
    // Shows the placement and records its results.
    Subscription Show(const std::string& name) {
        // The caller must keep the returned token: dropping it ends the callback. The name is
        // captured by value because the callback runs in a later Pump, after the argument is gone.
        return b_.Show(kPlacement, [this, name](ShowResult r) {
            results_.push_back(name + " " + std::string(ToString(r)));
        });
    }

    LocalAds ads_{test::TestSettings()};
    // A reference into `ads_`, so it has to be declared after it: members are initialised in
    // declaration order.
    LocalServiceB& b_ = ads_.b();
    double t_ = 0.0;
    std::vector<std::string> results_;
};

TEST_F(AdsServiceB, InitialisationAndLoadingTakeTheirTime) {
    LocalAds fresh(test::TestSettings());
    fresh.b().Initialize(test::kGameId);
    EXPECT_FALSE(fresh.b().IsInitialized());
    fresh.Pump(1.0);
    EXPECT_TRUE(fresh.b().IsInitialized());
    EXPECT_FALSE(fresh.b().IsReady(kPlacement));
    fresh.Pump(2.0);
    EXPECT_TRUE(fresh.b().IsReady(kPlacement));
    EXPECT_FALSE(fresh.b().IsReady("unknownPlacement"));
}

struct ShowCase {
    const char* name;
    AdShowOutcome outcome;
    // An empty optional means the button is not pressed in that case.
    std::optional<double> press_skip, press_close;  // seconds after the show
    const char* result;
};

// Found by GoogleTest through argument-dependent lookup; a failing case then prints its name
// instead of its raw bytes.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class AdsServiceBResults : public AdsServiceB, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdsServiceBResults, ReachTheCallback) {
    const ShowCase& c = GetParam();
    // Queued before the show, so that this show is the one that takes the outcome.
    b_.outcomes().QueueShow(c.outcome);
    Subscription token = Show("show");
    // Even a failing show must not answer from inside Show; the result waits for a Pump.
    EXPECT_TRUE(results_.empty());
    const double shown_at = t_;
    auto at = [&](const std::optional<double>& when, double now) {
        // True within a quarter second from `when`, with the end excluded. For a press at 11.0, an
        // elapsed time of 11.0 matches and 11.25 does not. The 1e-9 shifts both ends a little
        // earlier, so rounding in `now - shown_at` cannot lose the press or make it twice.
        return when && now - shown_at > *when - 1e-9 && now - shown_at < *when + 0.25 - 1e-9;
    };
    // Twenty seconds cover the latest press, at 11 s, and the reload of about a second after it.
    test::PumpTo(ads_, t_, shown_at + 20.0, [&](double now) {
        if (at(c.press_skip, now)) {
            EXPECT_TRUE(ads_.PressSkip());
        }
        if (at(c.press_close, now)) {
            EXPECT_TRUE(ads_.PressClose());
        }
    });
    // Comparing the whole list also catches a result delivered twice or a missing one.
    EXPECT_EQ(results_, (std::vector<std::string>{std::string("show ") + c.result}));
    EXPECT_TRUE(b_.IsReady(kPlacement));  // reloaded after it was used
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdsServiceBResults,
    ::testing::Values(ShowCase{"Finished", AdShowOutcome::Finish, {}, {}, "finished"},
                      ShowCase{"Skipped", AdShowOutcome::Skip, {}, {}, "skipped"},
                      ShowCase{"Failed", AdShowOutcome::Fail, {}, {}, "failed"},
                      ShowCase{"ManualClosed", AdShowOutcome::Manual, {}, 11.0, "finished"},
                      ShowCase{"ManualSkipped", AdShowOutcome::Manual, 5.0, {}, "skipped"}),
    [](const ::testing::TestParamInfo<ShowCase>& param) { return std::string(param.param.name); });

TEST_F(AdsServiceB, TwoShowsBackToBackEachGetOneResult) {
    Subscription first = Show("first");
    Subscription second = Show("second");  // the video of the first is playing
    // From 2.0 to 2.25: the refused show is answered while the first video is still running, so
    // results come in order of completion, not of request.
    Pump(t_ + 0.25);
    EXPECT_EQ(results_, (std::vector<std::string>{"second failed"}));
    Pump(t_ + 10.0);
    EXPECT_EQ(results_, (std::vector<std::string>{"second failed", "first finished"}));
    Pump(t_ + 1.0);  // reloaded
    // Shown at 13.25, after the reload, to prove that the refused second show left nothing behind
    // that blocks the placement.
    Subscription third = Show("third");
    Pump(t_ + 10.25);
    EXPECT_EQ(results_,
              (std::vector<std::string>{"second failed", "first finished", "third finished"}));
}

TEST_F(AdsServiceB, AShowWhileServiceAPlaysFails) {
    ads_.a().SetSdkKey(test::kSdkKey);
    ads_.a().Initialize();
    ads_.a().LoadRewardedAd(test::kReward);
    Pump(t_ + 2.0);
    ads_.a().ShowRewardedAd(test::kReward);
    Pump(t_ + 0.25);
    // Without service A's video really on screen, the failure below could have another cause and
    // would prove nothing about the two services sharing one screen.
    ASSERT_TRUE(ads_.Screen().video.has_value());
    Subscription token = Show("b");
    Pump(t_ + 0.25);
    EXPECT_EQ(results_, (std::vector<std::string>{"b failed"}));
}

TEST_F(AdsServiceB, TheCallbackOfAnEndedSceneIsNeverCalled) {
    {
        // The token dies at the closing brace, before any Pump, so the result has no handler left
        // to reach.
        Subscription scene_token = Show("ended");
    }  // the scene ends while its video plays
    Pump(t_ + 0.25);
    EXPECT_TRUE(ads_.Screen().video.has_value());
    // Ending the token does not stop the video. This runs to 14.25, long enough for it to finish
    // and for the placement to load again, both without a listener.
    Pump(t_ + 12.0);
    EXPECT_TRUE(results_.empty());
    EXPECT_FALSE(ads_.Screen().video.has_value());
    EXPECT_TRUE(b_.IsReady(kPlacement));
}

TEST_F(AdsServiceB, APlacementWithoutFillTriesAgain) {
    b_.outcomes().QueueShow(AdShowOutcome::Finish);
    // SetUp has already done the first load, so the next load to take an outcome from this queue
    // is the reload.
    b_.outcomes().QueueLoad(AdLoadOutcome::NoFill);  // the reload after this show
    Subscription token = Show("show");
    Pump(t_ + 11.5);
    EXPECT_EQ(results_, (std::vector<std::string>{"show finished"}));
    EXPECT_FALSE(b_.IsReady(kPlacement));
    // The failed reload lies before this point, so a full retry delay from now plus one second of
    // loading is enough for the second attempt to end.
    Pump(t_ + LocalServiceB::kRetrySeconds + 1.0);
    EXPECT_TRUE(b_.IsReady(kPlacement));
}

TEST(AdsServiceBInit, AMalformedGameIdIsOneErrorAndNothingIsEverReady) {
    // Has its own LocalAds, because the fixture's SetUp initialises with a valid id and asserts
    // that the placement becomes ready.
    LocalAds ads(test::TestSettings());
    LogCapture log;
    ads.b().Initialize("12345");
    std::vector<ShowResult> results;
    // A show on a service that never initialised still answers through its callback, so a caller
    // waiting for a result is not left hanging.
    Subscription token = ads.b().Show(kPlacement, [&](ShowResult r) { results.push_back(r); });
    ads.Pump(5.0);
    EXPECT_FALSE(ads.b().IsInitialized());
    EXPECT_FALSE(ads.b().IsReady(kPlacement));
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
    // The capture spans the show and the readiness queries as well, so neither may add an error to
    // the one from Initialize.
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace st::ads
