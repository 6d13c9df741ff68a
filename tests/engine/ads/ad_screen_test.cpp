// What a renderer would draw: banners and the video overlay with its countdown and controls.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/ads/ads_fixture.h"

namespace st::ads {
namespace {

using test::kBanner;

// Banner calls made before initialisation has finished are kept and take effect once it completes.
// TestSettings answers after 1 second, so the screen stays empty until Pump(1.0), which brings up
// the banner with the position and background set earlier.
TEST(AdsScreen, ABannerShowsOnceCreatedShownAndInitialised) {
    LocalAds ads(test::TestSettings());
    LocalServiceA& a = ads.a();
    a.SetSdkKey(test::kSdkKey);
    a.Initialize();
    a.CreateBanner(kBanner, BannerPosition::TopCenter);  // as a scene does, without waiting
    a.SetBannerBackgroundColour(kBanner, kBlack);
    a.ShowBanner(kBanner);
    EXPECT_TRUE(ads.Screen().banners.empty());
    ads.Pump(1.0);
    AdScreen screen = ads.Screen();
    ASSERT_EQ(screen.banners.size(), 1u);
    EXPECT_EQ(screen.banners[0].ad_unit_id, kBanner);
    EXPECT_EQ(screen.banners[0].position, BannerPosition::TopCenter);
    EXPECT_EQ(screen.banners[0].background, kBlack);

    // Moving a visible banner shows on the next Screen() call, with no pump in between.
    a.SetBannerPosition(kBanner, BannerPosition::BottomCenter);
    a.ShowBanner(kBanner);  // already visible: no change
    EXPECT_EQ(ads.Screen().banners.at(0).position, BannerPosition::BottomCenter);
    a.HideBanner(kBanner);
    a.HideBanner(kBanner);
    EXPECT_TRUE(ads.Screen().banners.empty());
    // Hiding keeps the banner created, so ShowBanner alone brings it back.
    a.ShowBanner(kBanner);
    EXPECT_EQ(ads.Screen().banners.size(), 1u);
}

TEST(AdsScreen, BannerCallsThatCannotApplyWarnAndChangeNothing) {
    LocalAds ads(test::TestSettings());
    LocalServiceA& a = ads.a();
    a.SetSdkKey(test::kSdkKey);
    a.Initialize();
    ads.Pump(1.0);
    // Capturing starts after initialisation, so the count below holds only warnings from the
    // banner calls that follow.
    LogCapture log;
    a.ShowBanner(kBanner);                                  // never created
    a.CreateBanner("NOT-AN-AD-UNIT", BannerPosition::TopLeft);  // malformed
    a.CreateBanner(kBanner, BannerPosition::TopLeft);
    a.SetBannerBackgroundColour(kBanner, Colour{2.0f, 0.0f, 0.0f, 1.0f});  // out of range
    a.ShowBanner(kBanner);
    // One warning each for the show before creation, the malformed id and the colour with red at
    // 2.0. The valid create and the last show add none, and the refused colour leaves the
    // background at all zeros.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u);
    const AdScreen screen = ads.Screen();
    ASSERT_EQ(screen.banners.size(), 1u);
    EXPECT_EQ(screen.banners[0].background, (Colour{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST(AdsScreen, TheVideoOverlayCountsDownAndOffersItsControls) {
    platform::AdSettings settings = test::TestSettings();
    // With Manual the video stays up at its end until a press closes it, which lets the close
    // control be tested.
    settings.local_b.show = platform::AdShowOutcome::Manual;
    LocalAds ads(settings);
    ads.b().Initialize(test::kGameId);
    ads.Pump(1.0);  // initialised; the placement starts loading
    ads.Pump(2.0);
    ASSERT_TRUE(ads.b().IsReady("rewardedVideo"));
    std::vector<ShowResult> results;
    // The callback writes to results by reference; token is declared after results and so is
    // destroyed first.
    Subscription token = ads.b().Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    EXPECT_FALSE(ads.PressAd());  // nothing on screen yet
    ads.Pump(2.0);

    auto video = ads.Screen().video;
    ASSERT_TRUE(video.has_value());
    EXPECT_EQ(video->service, AdServiceId::B);
    EXPECT_EQ(video->ad_id, "rewardedVideo");
    // The video appears at 2.0 with its full 10 seconds. Skip needs 3 seconds of play and close
    // needs the end, so both presses are refused here.
    EXPECT_DOUBLE_EQ(video->seconds_left, 10.0);
    EXPECT_FALSE(video->skip_available);
    EXPECT_FALSE(ads.PressSkip());
    EXPECT_FALSE(ads.PressClose());

    ads.Pump(5.5);
    video = ads.Screen().video;
    // 3.5 seconds have played: 10 - 3.5 leaves 6.5, and the 3 second skip limit has passed.
    EXPECT_DOUBLE_EQ(video->seconds_left, 6.5);
    EXPECT_TRUE(video->skip_available);
    EXPECT_FALSE(video->close_available);

    ads.Pump(12.0);
    video = ads.Screen().video;
    ASSERT_TRUE(video.has_value());  // a manual viewer closes it
    EXPECT_DOUBLE_EQ(video->seconds_left, 0.0);
    EXPECT_FALSE(video->skip_available);
    EXPECT_TRUE(video->close_available);
    EXPECT_FALSE(ads.PressSkip());
    EXPECT_TRUE(ads.PressClose());
    EXPECT_TRUE(results.empty());  // the press takes effect at the next pump
    ads.Pump(12.25);
    EXPECT_FALSE(ads.Screen().video.has_value());
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished}));
}

}  // namespace
}  // namespace st::ads
