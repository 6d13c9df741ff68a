// Service A played locally: every event reaches its handler through Pump, in order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "tests/engine/ads/ads_fixture.h"

namespace st::ads {
namespace {

using platform::AdLoadOutcome;
using platform::AdShowOutcome;
using test::kReward;

// What a scene's manager would subscribe; every event becomes one line.
struct RecordingScene {
    // Each handler captures this, so the object must stay at one address while subscribed; the
    // fixture holds it through a unique_ptr.
    explicit RecordingScene(AdServiceA& a) {
        // Keeping the Subscription keeps its handler connected; dropping it would end the calls.
        auto add = [&](Subscription s) { tokens.push_back(std::move(s)); };
        add(a.OnInitialized(
            [this](const SdkInitialised& e) { Note(e.ok ? "initialised" : "init failed"); }));
        add(a.OnRewardedAdLoaded([this](const AdInfo& e) { Note("loaded " + e.ad_unit_id); }));
        add(a.OnRewardedAdLoadFailed([this](const AdError& e) {
            Note("load failed " + e.ad_unit_id + " " + std::to_string(e.error_code));
        }));
        add(a.OnRewardedAdDisplayed(
            [this](const AdInfo& e) { Note("displayed " + e.ad_unit_id); }));
        add(a.OnRewardedAdFailedToDisplay([this](const AdError& e) {
            Note("display failed " + e.ad_unit_id + " " + std::to_string(e.error_code));
        }));
        add(a.OnRewardedAdClicked([this](const AdInfo& e) { Note("clicked " + e.ad_unit_id); }));
        // The line is noted before on_hidden runs, so anything the hook asks for comes after
        // "hidden" in the record.
        add(a.OnRewardedAdHidden([this](const AdInfo& e) {
            Note("hidden " + e.ad_unit_id);
            if (on_hidden) on_hidden();
        }));
        add(a.OnRewardedAdReceivedReward([this](const RewardReceived& e) {
            Note("reward " + e.reward.label + " " + std::to_string(e.reward.amount));
        }));
    }
    void Note(std::string line) { events.push_back(std::move(line)); }
    // Empties the record as it returns it, so each check sees only the events since the previous
    // Take.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    // Empty unless a test sets it; called from inside the pump that delivers the hidden event.
    std::function<void()> on_hidden;
    // Declared last and so destroyed first: the handlers are disconnected before the events and
    // on_hidden they use go away.
    std::vector<Subscription> tokens;
};

class AdsServiceA : public ::testing::Test {
protected:
    // Initialised, with the scene's handlers subscribed and the init event taken.
    void SetUp() override {
        // The key must be set before Initialize. Four quarter-second pumps then reach the 1 second
        // latency, so test bodies start with t_ at 1.0.
        ads_.a().SetSdkKey(test::kSdkKey);
        ads_.a().Initialize();
        test::PumpTo(ads_, t_, 1.0);
        ASSERT_EQ(scene_->Take(), (std::vector<std::string>{"initialised"}));
    }
    // Takes an absolute time, hence the t_ + x at the callers, and moves t_ forward. Pump(t_)
    // would run no pump at all.
    void Pump(double until) { test::PumpTo(ads_, t_, until); }

    // Must come before a_ and scene_, whose initialisers use it; it also outlives the scene's
    // subscriptions.
    LocalAds ads_{test::TestSettings()};
    LocalServiceA& a_ = ads_.a();
    std::unique_ptr<RecordingScene> scene_ = std::make_unique<RecordingScene>(ads_.a());
    double t_ = 0.0;
};

TEST_F(AdsServiceA, NothingArrivesInsideTheRequest) {
    a_.LoadRewardedAd(kReward);
    EXPECT_TRUE(scene_->events.empty());
    Pump(t_ + 0.75);  // before the latency has passed
    EXPECT_TRUE(scene_->events.empty());
    EXPECT_FALSE(a_.IsRewardedAdReady(kReward));
    Pump(t_ + 0.25);
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"loaded " + kReward}));
    EXPECT_TRUE(a_.IsRewardedAdReady(kReward));
}

// One scripted path through load and show, and the events it must produce.
struct Path {
    const char* name;
    AdLoadOutcome load;
    AdShowOutcome show;
    // An empty value means that press is not made.
    std::optional<double> press_ad, press_skip, press_close;  // seconds after the show
    std::vector<std::string> events;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const Path& p, std::ostream* os) { *os << p.name; }

class AdsServiceAPaths : public AdsServiceA, public ::testing::WithParamInterface<Path> {};

TEST_P(AdsServiceAPaths, DeliversTheEventsInOrder) {
    const Path& p = GetParam();
    // Outcomes are queued before the requests that use them up.
    a_.outcomes().QueueLoad(p.load);
    a_.outcomes().QueueShow(p.show);
    a_.LoadRewardedAd(kReward);
    Pump(t_ + 1.0);
    // After a failed load there is nothing to show; showing anyway would add a "display failed"
    // line to the events.
    if (a_.IsRewardedAdReady(kReward)) a_.ShowRewardedAd(kReward);
    const double shown_at = t_;
    // True for exactly one quarter-second pump. For a press at 1.0, offset 1.0 matches and 1.25
    // does not; the 1e-9 absorbs rounding in the sums.
    auto at = [&](const std::optional<double>& when, double now) {
        return when && now - shown_at > *when - 1e-9 && now - shown_at < *when + 0.25 - 1e-9;
    };
    // 20 seconds outlast the 10 second video and the latest press, at 12. The presses run ahead of
    // each pump, so they act on the screen left by the previous one.
    test::PumpTo(ads_, t_, shown_at + 20.0, [&](double now) {
        if (at(p.press_ad, now)) {
            EXPECT_TRUE(ads_.PressAd());
        }
        if (at(p.press_skip, now)) {
            EXPECT_TRUE(ads_.PressSkip());
        }
        if (at(p.press_close, now)) {
            EXPECT_TRUE(ads_.PressClose());
        }
    });
    EXPECT_EQ(scene_->Take(), p.events);
    EXPECT_FALSE(ads_.Screen().video.has_value());
    EXPECT_FALSE(a_.IsRewardedAdReady(kReward));
}

// The expected lines in short form; "coins 5" comes from local_a_reward in TestSettings.
const std::string L = "loaded " + kReward, D = "displayed " + kReward, H = "hidden " + kReward,
                  C = "clicked " + kReward, R = "reward coins 5";

constexpr auto Fill = AdLoadOutcome::Fill;
constexpr auto Finish = AdShowOutcome::Finish;
constexpr auto Manual = AdShowOutcome::Manual;
const std::nullopt_t no = std::nullopt;

// After the name, each row gives the load and show outcomes, the ad, skip and close press times,
// and the expected events. The reward precedes hidden and is missing when the video is skipped. A
// click neither ends the video nor costs the reward, and a failed display yields no displayed or
// hidden event. The last argument turns the row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsServiceAPaths,
    ::testing::Values(
        Path{"WatchedToTheEnd", Fill, Finish, no, no, no, {L, D, R, H}},
        Path{"NoFill", AdLoadOutcome::NoFill, Finish, no, no, no,
             {"load failed " + kReward + " 204"}},
        Path{"NetworkFailure", AdLoadOutcome::Failure, Finish, no, no, no,
             {"load failed " + kReward + " -1009"}},
        Path{"Skipped", Fill, AdShowOutcome::Skip, no, no, no, {L, D, H}},
        Path{"FailsToDisplay", Fill, AdShowOutcome::Fail, no, no, no,
             {L, "display failed " + kReward + " -4205"}},
        Path{"ManualClickedThenClosed", Fill, Manual, 1.0, no, 12.0, {L, D, C, R, H}},
        Path{"ManualSkipped", Fill, Manual, no, 4.0, no, {L, D, H}},
        Path{"FinishClickedOnTheWay", Fill, Finish, 2.0, no, no, {L, D, C, R, H}}),
    [](const ::testing::TestParamInfo<Path>& param) { return std::string(param.param.name); });

// The refusal is reported by the next pump, not inside the call, and does not wait for the 1
// second latency.
TEST_F(AdsServiceA, ShowingWithoutAReadyAdFailsToDisplay) {
    a_.ShowRewardedAd(kReward);
    EXPECT_TRUE(scene_->events.empty());
    Pump(t_ + 0.25);
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"display failed " + kReward + " -24"}));
}

TEST_F(AdsServiceA, TwoRequestsBackToBackAreAnsweredInOrder) {
    // Queued outcomes are used in request order: the first unit gets Fill, the second NoFill. The
    // repeated load below takes none.
    a_.outcomes().QueueLoad(AdLoadOutcome::Fill);
    a_.outcomes().QueueLoad(AdLoadOutcome::NoFill);
    a_.LoadRewardedAd(kReward);
    a_.LoadRewardedAd(test::kOtherReward);
    a_.LoadRewardedAd(kReward);  // already loading: no second answer
    Pump(t_ + 1.0);
    EXPECT_EQ(scene_->Take(),
              (std::vector<std::string>{"loaded " + kReward,
                                        "load failed " + test::kOtherReward + " 204"}));

    // Two shows in one frame: the first plays, the second finds no ready ad.
    a_.ShowRewardedAd(kReward);
    a_.ShowRewardedAd(kReward);
    // The second show's failure arrives while the first video still plays, so it falls between
    // displayed and reward.
    Pump(t_ + 10.25);
    EXPECT_EQ(scene_->Take(),
              (std::vector<std::string>{D, "display failed " + kReward + " -24", R, H}));
}

TEST_F(AdsServiceA, ALoadAskedForByAHandlerWaitsForALaterPump) {
    // The game's manager loads the next ad when one is closed.
    scene_->on_hidden = [&] { a_.LoadRewardedAd(kReward); };
    // Zero latency makes the reload due at once, so only the rule that a handler's request waits
    // can hold it back from the same pump.
    a_.outcomes().SetBehaviour([] {
        platform::LocalAdBehaviour b = test::TestSettings().local_a;
        b.latency_seconds = 0.0;
        b.skip_after_seconds = 0.0;
        b.show = AdShowOutcome::Skip;
        return b;
    }());
    a_.LoadRewardedAd(kReward);
    Pump(t_ + 0.25);
    a_.ShowRewardedAd(kReward);
    // Calls ads_.Pump directly because the fixture's Pump runs nothing when the time does not
    // advance.
    ads_.Pump(t_);  // displayed and skipped in one pump; the reload is only asked for
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{L, D, H}));
    ads_.Pump(t_);
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{L}));
}

// Uses its own LocalAds, since the fixture's is already initialised. Without Initialize a load
// fails at the next pump, even at time 0.
TEST_F(AdsServiceA, LoadsBeforeInitialisationWaitOrFail) {
    LocalAds fresh(test::TestSettings());
    RecordingScene scene(fresh.a());
    fresh.a().LoadRewardedAd(kReward);  // never initialised
    fresh.Pump(0.0);
    EXPECT_EQ(scene.Take(), (std::vector<std::string>{"load failed " + kReward + " -5601"}));

    fresh.a().SetSdkKey(test::kSdkKey);
    fresh.a().Initialize();
    fresh.a().LoadRewardedAd(kReward);  // waits for the initialisation
    // The waiting load starts only when initialisation completes at 1.0, so its own 1 second
    // latency ends at 2.0.
    fresh.Pump(1.0);
    EXPECT_EQ(scene.Take(), (std::vector<std::string>{"initialised"}));
    fresh.Pump(2.0);
    EXPECT_EQ(scene.Take(), (std::vector<std::string>{"loaded " + kReward}));
}

TEST_F(AdsServiceA, HandlersOfAnEndedSceneAreNeverCalled) {
    int ended_calls = 0;
    {
        std::vector<Subscription> ended_scene;
        // Generic, because the reward event has a different type from the others.
        auto count = [&](const auto&) { ++ended_calls; };
        ended_scene.push_back(a_.OnRewardedAdLoaded(count));
        ended_scene.push_back(a_.OnRewardedAdDisplayed(count));
        ended_scene.push_back(a_.OnRewardedAdReceivedReward(count));
        ended_scene.push_back(a_.OnRewardedAdHidden(count));
        a_.LoadRewardedAd(kReward);
    }  // the scene ends with its events on the way
    // The load was requested before the subscriptions were dropped, so its answer comes due with
    // those handlers already gone.
    Pump(t_ + 1.0);
    a_.ShowRewardedAd(kReward);
    Pump(t_ + 10.25);
    EXPECT_EQ(ended_calls, 0);
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{L, D, R, H}));  // the live scene got them
}

TEST(AdsServiceAKey, TheSdkKeyIsNeverLogged) {
    const std::string stem = "SECRETKEYSTEM";
    // The stem has 13 characters, so the keys are 86 long like kSdkKey, too short at 19, and 86
    // long but ending in '!'. Searching for the stem also finds a key logged only in part.
    for (const std::string& key :
         {stem + std::string(73, 'x'), stem + "-short", stem + std::string(72, 'x') + "!"}) {
        LocalAds ads(test::TestSettings());
        LogCapture log;
        ads.a().SetSdkKey(key);
        ads.a().Initialize();
        ads.a().CreateBanner(test::kBanner, BannerPosition::TopCenter);
        ads.a().LoadRewardedAd(kReward);
        ads.Pump(5.0);
        for (const LogLine& line : log.Lines())
            EXPECT_EQ(line.text.find(stem), std::string::npos) << line.text;
    }
}

// The load waiting on initialisation fails along with it, after the "init failed" event, and the
// bad key logs a single error.
TEST(AdsServiceAKey, AMalformedKeyFailsTheInitialisation) {
    LocalAds ads(test::TestSettings());
    RecordingScene scene(ads.a());
    LogCapture log;
    ads.a().SetSdkKey("too-short");
    ads.a().Initialize();
    ads.a().LoadRewardedAd(kReward);
    ads.Pump(5.0);
    EXPECT_EQ(scene.Take(),
              (std::vector<std::string>{"init failed", "load failed " + kReward + " -5601"}));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(ads.a().IsInitialized());
}

}  // namespace
}  // namespace st::ads
