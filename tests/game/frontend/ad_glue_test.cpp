/*
 * Checks AdGlue against the local ad service of a deterministic engine, where every tick is a
 * quarter second of game time. The fixture sets up the ad settings and the engine, puts the glue
 * in a manager component and notes when each load succeeds or fails. A test queues the outcomes it
 * wants, calls Start and ticks on; a load with nothing queued for it fails. Comparing the noted
 * times with the manager's reloads tells a delayed retry from an immediate load. The last test
 * swaps in a service that throws, to compare guarded with unguarded glue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/ad_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/current_settings.h"
#include "engine/scene/registry.h"
#include "game/frontend/ad_glue.h"

namespace st::game {

// A manager as the scenes have them: the glue as a member, the reload operation registered.
class GlueManager : public Behaviour {
    ST_COMPONENT(GlueManager)
public:
    AdGlue glue{*this, AdGuard::Unguarded};
    std::vector<double> reloads;  // game times of the delayed reloads
    // Reached only by the delayed call by name, since the fixture's Start and the glue's own loads
    // after a close go straight to the glue. That is why reloads counts retries alone. The time is
    // noted before the load is passed on.
    void LoadRewardedAd() {
        reloads.push_back(Time::time());
        glue.LoadRewardedAd();
    }
};

ST_REGISTER(GlueManager) { c.Op("LoadRewardedAd", &GlueManager::LoadRewardedAd); }

namespace {

const std::string kBanner = "00000000000000b1";
const std::string kReward = "00000000000000e1";
// A quarter is exact in binary, so sums of frames carry no rounding and waits can be compared with
// EXPECT_DOUBLE_EQ: 2 seconds are exactly 8 frames.
constexpr float kFrame = 0.25f;
constexpr double kLatency = 1.0;

using platform::AdLoadOutcome;
using platform::AdShowOutcome;

class AdGlueTest : public ::testing::Test {
protected:
    AdGlueTest() {
        platform::Settings settings = platform::CurrentSettings();
        settings.ads.sdk_key = platform::SecretString(std::string(43, 'K') + std::string(43, '_'));
        settings.ads.local_a.latency_seconds = kLatency;
        settings.ads.local_a.video_seconds = 10.0;
        settings.ads.local_a.skip_after_seconds = 3.0;
        // Loads fail unless a test queues a Fill, which serves one load only.
        settings.ads.local_a.load = AdLoadOutcome::Failure;
        platform::SetCurrentSettings(std::move(settings));
        EngineConfig c;
        c.deterministic = true;
        c.fixed_frame_dt = kFrame;
        engine = std::make_unique<Engine>(c);
        engine->SetOperationInvoker(&Registry::InvokeByName);
        manager = &engine->scene().CreateObject("Manager").AddComponent<GlueManager>();
        a().outcomes().ClearQueued();
        failed_ = a().OnRewardedAdLoadFailed([this](const ads::AdError&) { failures.push_back(Time::time()); });
        loaded_ = a().OnRewardedAdLoaded([this](const ads::AdInfo&) { loads.push_back(Time::time()); });
    }
    // Puts default settings back, so that these values do not reach later tests.
    ~AdGlueTest() override { platform::SetCurrentSettings({}); }

    ads::LocalServiceA& a() { return GameAds().a(); }
    // InitializeRewardedAds also starts the first load, so an outcome meant for that load is
    // queued before Start.
    void Start() {
        manager->glue.IntegrationAds();
        manager->glue.InitializeRewardedAds(kReward, [this](const ads::RewardReceived&) { ++rewards; });
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) engine->Tick();
    }
    // Runs until the n-th load failure (counted from the start) has arrived.
    void RunToFailure(std::size_t n) {
        // The limit of 10000 ticks, 2500 seconds of game time, ends a run in which failures stop
        // coming. Eight failures take about 198 seconds: 190 of waiting and 8 of latency.
        for (int i = 0; i < 10000 && failures.size() < n; ++i) engine->Tick();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(failures.size(), n);
    }

    std::unique_ptr<Engine> engine;
    GlueManager* manager = nullptr;
    std::vector<double> failures, loads;  // game times of the service's events
    int rewards = 0;

private:
    // Declared last and so destroyed first, before the vectors their callbacks write to and before
    // the engine.
    ads::Subscription failed_, loaded_;
};

TEST(AdGlueBackOff, WaitDoublesFromTwoSecondsAndStopsAtSixtyFour) {
    // Entry n - 1 is the wait after n failures in a row: 2 to the power n, held at 64 from n = 6
    // on.
    const std::vector<float> expected{2, 4, 8, 16, 32, 64, 64, 64};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(AdGlue::RetryDelaySeconds(n), expected[n - 1]) << n;
    EXPECT_EQ(AdGlue::RetryDelaySeconds(1 << 30), 64.0f);  // a very long run of failures
}

// Failed loads in a row are retried by the manager's delayed "LoadRewardedAd" after 2, 4, 8,
// 16, 32, 64 and 64 seconds; each retry is a real load that fails again.
TEST_F(AdGlueTest, FailedLoadsAreRetriedByNameWithTheGrowingWait) {
    Start();
    RunToFailure(8);
    ASSERT_GE(manager->reloads.size(), 7u);
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    // Reload i answers failure i and leads to failure i + 1, so checking the last of the seven
    // waits needs the eighth failure.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(manager->reloads[i] - failures[i], expected[i]) << "failure " << i + 1;
        // The providers run on real time, which the deterministic clock keeps within a frame.
        EXPECT_NEAR(failures[i + 1] - manager->reloads[i], kLatency, kFrame) << "the retry is a real load";
    }
    EXPECT_EQ(manager->glue.retryAttempt(), 8);
}

// A successful load starts the count again: the next failure waits 2 seconds. A closed ad loads
// the next at once, without counting.
TEST_F(AdGlueTest, ASuccessfulLoadResetsTheWaitAndAClosedAdLoadsTheNextAtOnce) {
    Start();
    RunToFailure(3);
    // The third failure is in and its retry still waits 8 seconds, so this Fill goes to that
    // retry.
    a().outcomes().QueueLoad(AdLoadOutcome::Fill);
    for (int i = 0; i < 1000 && loads.empty(); ++i) engine->Tick();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(manager->glue.retryAttempt(), 0);
    EXPECT_EQ(manager->reloads.size(), 3u);
    EXPECT_NEAR(loads[0] - manager->reloads[2], kLatency, kFrame);

    // The watched ad closes; the next load (which fails) is asked for at the close itself.
    a().outcomes().QueueShow(AdShowOutcome::Finish);
    ASSERT_TRUE(manager->glue.ShowRewardedAd());
    for (int i = 0; i < 1000 && failures.size() < 4; ++i) engine->Tick();
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(manager->reloads.size(), 3u) << "the reload after a close is not a delayed call";
    // The Fill set the count to 0 and this one failure raised it to 1; the close itself added
    // nothing.
    EXPECT_EQ(manager->glue.retryAttempt(), 1);
    RunToFailure(5);
    // Index 3 is the fourth failure and the reload it scheduled; without the reset the wait would
    // be 16 seconds.
    EXPECT_DOUBLE_EQ(manager->reloads[3] - failures[3], 2.0) << "the count started again at 2 seconds";
}

TEST_F(AdGlueTest, AnAdThatFailsToDisplayLoadsTheNextAtOnceWithoutCounting) {
    // The first Fill is for the load in Start, the second for the load that follows the failed
    // display.
    a().outcomes().QueueLoad(AdLoadOutcome::Fill);
    a().outcomes().QueueLoad(AdLoadOutcome::Fill);
    Start();
    for (int i = 0; i < 100 && loads.empty(); ++i) engine->Tick();
    ASSERT_EQ(loads.size(), 1u);
    a().outcomes().QueueShow(AdShowOutcome::Fail);
    ASSERT_TRUE(manager->glue.ShowRewardedAd());
    double failedAt = -1;
    ads::Subscription s = a().OnRewardedAdFailedToDisplay([&](const ads::AdError&) { failedAt = Time::time(); });
    Run(5);
    ASSERT_GE(failedAt, 0);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_NEAR(loads[1] - failedAt, kLatency, kFrame);
    EXPECT_TRUE(manager->reloads.empty());
    EXPECT_EQ(manager->glue.retryAttempt(), 0);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdGlueTest, NoAdReadyShowsNothing) {
    Start();
    EXPECT_FALSE(manager->glue.ShowRewardedAd());
    Run(1);
    EXPECT_FALSE(GameAds().Screen().video.has_value());
}

TEST_F(AdGlueTest, TheHandlersOfAnEndedSceneAreNeverCalled) {
    Start();
    engine->Tick();
    // One frame has passed of the 1 second latency, so the load is still under way when the
    // manager goes. The manager pointer is not to be used after this.
    engine->Destroy(&manager->gameObject());
    engine->Tick();
    Run(10);  // the failure arrives with nobody to count it
    // The fixture's own subscription still sees the one failure. A live glue would have retried
    // after 2 and then 4 seconds, giving three failures within the run.
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(AdGlueTest, BannerIsCreatedBlackAtItsPositionAndFollowsShowAndHide) {
    Start();
    manager->glue.InitializeBannerAds(kBanner, ads::BannerPosition::BottomCenter, true);
    Run(2);
    EXPECT_TRUE(GameAds().Screen().banners.empty());
    manager->glue.ShowBannerAds(kBanner);
    manager->glue.ShowBannerAds(kBanner);  // twice is no change
    ASSERT_EQ(GameAds().Screen().banners.size(), 1u);
    const ads::BannerView b = GameAds().Screen().banners[0];
    EXPECT_EQ(b.position, ads::BannerPosition::BottomCenter);
    EXPECT_EQ(b.background, ads::kBlack);
    manager->glue.HideBannerAds(kBanner);
    EXPECT_TRUE(GameAds().Screen().banners.empty());
}

// Service A that fails on every call, as an SDK without network or configuration can.
class FailingServiceA final : public ads::AdServiceA {
public:
    [[noreturn]] static void Fail() { throw std::runtime_error("no network"); }
    void SetSdkKey(std::string_view) override { Fail(); }
    void Initialize() override { Fail(); }
    ads::Subscription OnInitialized(std::function<void(const ads::SdkInitialised&)>) override { Fail(); }
    void CreateBanner(std::string_view, ads::BannerPosition) override { Fail(); }
    void SetBannerPosition(std::string_view, ads::BannerPosition) override { Fail(); }
    void SetBannerBackgroundColour(std::string_view, ads::Colour) override { Fail(); }
    void ShowBanner(std::string_view) override { Fail(); }
    void HideBanner(std::string_view) override { Fail(); }
    void LoadRewardedAd(std::string_view) override { Fail(); }
    bool IsRewardedAdReady(std::string_view) const override { Fail(); }
    void ShowRewardedAd(std::string_view) override { Fail(); }
    ads::Subscription OnRewardedAdLoaded(std::function<void(const ads::AdInfo&)>) override { Fail(); }
    ads::Subscription OnRewardedAdLoadFailed(std::function<void(const ads::AdError&)>) override { Fail(); }
    ads::Subscription OnRewardedAdDisplayed(std::function<void(const ads::AdInfo&)>) override { Fail(); }
    ads::Subscription OnRewardedAdFailedToDisplay(std::function<void(const ads::AdError&)>) override { Fail(); }
    ads::Subscription OnRewardedAdClicked(std::function<void(const ads::AdInfo&)>) override { Fail(); }
    ads::Subscription OnRewardedAdHidden(std::function<void(const ads::AdInfo&)>) override { Fail(); }
    ads::Subscription OnRewardedAdReceivedReward(std::function<void(const ads::RewardReceived&)>) override {
        Fail();
    }
};

TEST_F(AdGlueTest, GuardedCallsLogTheFailureAndCarryOnUnguardedOnesEndTheStep) {
    FailingServiceA failing;
    AdGlue guarded(*manager, AdGuard::Guarded);
    AdGlue unguarded(*manager, AdGuard::Unguarded);
    guarded.UseServices(failing, GameAds().b());
    unguarded.UseServices(failing, GameAds().b());
    using Op = void (*)(AdGlue&);
    const std::vector<std::pair<const char*, Op>> ops{
        {"IntegrationAds", [](AdGlue& g) { g.IntegrationAds(); }},
        {"InitializeBannerAds", [](AdGlue& g) { g.InitializeBannerAds(kBanner, ads::BannerPosition::TopCenter); }},
        {"ShowBannerAds", [](AdGlue& g) { g.ShowBannerAds(kBanner); }},
        {"HideBannerAds", [](AdGlue& g) { g.HideBannerAds(kBanner); }},
    };
    for (const auto& [name, op] : ops) {
        // A fresh capture for each operation, so the list compared below holds this operation's
        // Info lines alone; a second line would fail the check too.
        LogCapture log;
        EXPECT_NO_THROW(op(guarded)) << name;
        EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Exception:no network"}) << name;
        EXPECT_THROW(op(unguarded), std::runtime_error) << name;
    }
}

}  // namespace
}  // namespace st::game
