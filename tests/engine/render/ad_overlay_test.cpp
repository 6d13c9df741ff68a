// The ad screens over the game: where banners and the video's controls go, and which presses
// reach the providers.
#include <gtest/gtest.h>

#include "engine/ads/local_ads.h"
#include "engine/render/system/ad_overlay.h"
#include "tests/engine/ads/ads_fixture.h"

namespace st {
namespace {

// Banner positions below follow from this size and a banner of 320x50: centred is (1280 - 320) / 2
// = 480 and (590 - 50) / 2 = 270, right is 1280 - 320 = 960, bottom is 590 - 50 = 540.
constexpr glm::vec2 kScreen{1280, 590};

TEST(AdOverlay, BannersSitAtTheirNinePositions) {
    const struct {
        ads::BannerPosition position;
        glm::vec2 top_left;
    } cases[] = {
        {ads::BannerPosition::TopLeft, {0, 0}},           {ads::BannerPosition::TopCenter, {480, 0}},
        {ads::BannerPosition::TopRight, {960, 0}},        {ads::BannerPosition::Centered, {480, 270}},
        {ads::BannerPosition::CenterRight, {960, 270}},   {ads::BannerPosition::BottomLeft, {0, 540}},
        {ads::BannerPosition::BottomCenter, {480, 540}},  {ads::BannerPosition::BottomRight, {960, 540}},
    };
    for (const auto& c : cases) {
        ads::AdScreen screen;
        screen.banners.push_back({"unit", c.position, ads::kBlack});
        const AdOverlayLayout layout = LayoutAdOverlay(screen, kScreen, 1.0f);
        ASSERT_EQ(layout.banners.size(), 1u);
        EXPECT_EQ(glm::vec2(layout.banners[0].x, layout.banners[0].y), c.top_left) << ads::ToString(c.position);
        EXPECT_EQ(layout.banners[0].width, 320.0f);
        EXPECT_EQ(layout.banners[0].height, 50.0f);
    }
    ads::AdScreen screen;
    screen.banners.push_back({"unit", ads::BannerPosition::TopLeft, ads::kBlack});
    // The last argument scales logical units to pixels, so 320 units become 640 pixels at 2.
    const AdOverlayLayout doubled = LayoutAdOverlay(screen, kScreen, 2.0f);
    EXPECT_EQ(doubled.banners[0].width, 640.0f) << "sizes in logical units";
}

// A service B video with a manual close, as the fixture's round numbers: 10 s, skip after 3 s.
class AdVideo : public ::testing::Test {
protected:
    // Pump takes the current time, not a step. The pumps at 1 and 2 let initialisation complete
    // before the video is asked for, and the second pump at 2 starts it without time passing. The
    // video thus runs from 2 to 12, and skipping is offered from 5; the tests below pick their
    // times from that.
    AdVideo() : ads_(Settings()) {
        ads_.b().Initialize(ads::test::kGameId);
        ads_.Pump(1.0);
        ads_.Pump(2.0);
        token_ = ads_.b().Show("rewardedVideo", [this](ads::ShowResult r) { results_.push_back(r); });
        ads_.Pump(2.0);
    }
    // Static because it runs in the initialiser list, before any member exists. The Manual outcome
    // leaves the end of the video to the presses the tests send.
    static platform::AdSettings Settings() {
        platform::AdSettings s = ads::test::TestSettings();
        s.local_b.show = platform::AdShowOutcome::Manual;
        return s;
    }
    // Hit tests answer from the layout of the last Build, so call this after a Pump that changes
    // the controls and before pressing them. Clear quads_ first when a test looks at the quads of
    // that frame alone.
    void Draw() { overlay_.Build(ads_.Screen(), kScreen, 1.0f, atlas_, quads_); }
    glm::vec2 Centre(const AdOverlayLayout::Box& b) const { return {b.x + b.width / 2, b.y + b.height / 2}; }
    bool Click(int pointer, glm::vec2 down, glm::vec2 up) {
        // Both results are stored before they are combined, so the release is sent even when the
        // press was not taken.
        const bool a = overlay_.OnPointer(pointer, PointerPhase::Down, down, ads_);
        const bool b = overlay_.OnPointer(pointer, PointerPhase::Up, up, ads_);
        return a && b;
    }

    ads::LocalAds ads_;
    ads::Subscription token_;
    std::vector<ads::ShowResult> results_;
    AdOverlay overlay_;
    GlyphAtlas atlas_{256};
    std::vector<UiDrawQuad> quads_;
};

TEST_F(AdVideo, TheVideoTakesEveryPointerAndShowsSkipOnceOffered) {
    Draw();
    ASSERT_TRUE(overlay_.layout().video);
    EXPECT_FALSE(overlay_.layout().skip.has_value());
    // The point near the corner lies outside the video's frame but is still claimed, so the game
    // gets no press beside the picture.
    EXPECT_EQ(overlay_.HitTest({5, 5}), AdControl::Screen);
    EXPECT_EQ(overlay_.HitTest({640, 295}), AdControl::Video);
    ASSERT_FALSE(quads_.empty());
    EXPECT_EQ(quads_[0].width, kScreen.x) << "a black screen under the video";
    EXPECT_TRUE(overlay_.OnPointer(3, PointerPhase::Move, {5, 5}, ads_)) << "moves over the video are its";
    EXPECT_FALSE(overlay_.OnPointer(3, PointerPhase::Up, {5, 5}, ads_))
        << "releasing a press that began in the game goes to the game";

    // 3.5 seconds into the video, past the 3 after which it may be skipped.
    ads_.Pump(5.5);
    quads_.clear();
    Draw();
    ASSERT_TRUE(overlay_.layout().skip.has_value());
    const glm::vec2 skip = Centre(*overlay_.layout().skip);
    EXPECT_EQ(overlay_.HitTest(skip), AdControl::Skip);
    // The overlay takes both events, yet nothing is skipped: a control acts only when the release
    // is on it as well. The pump that follows gives a wrongly sent skip the chance to show.
    EXPECT_TRUE(Click(0, skip, {640, 295})) << "released off the control";
    ads_.Pump(5.75);
    EXPECT_TRUE(ads_.Screen().video.has_value()) << "no skip";
    EXPECT_TRUE(Click(0, skip, skip));
    // The press is acted on by the next pump, so the screen and the result are checked only after
    // it.
    ads_.Pump(6.0);
    EXPECT_FALSE(ads_.Screen().video.has_value());
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], ads::ShowResult::Skipped);
}

TEST_F(AdVideo, CloseAppearsAtTheEndAndClosesTheVideo) {
    // Half a second after the video's end at 12, when close has replaced skip.
    ads_.Pump(12.5);
    Draw();
    ASSERT_TRUE(overlay_.layout().close.has_value());
    EXPECT_FALSE(overlay_.layout().skip.has_value());
    EXPECT_TRUE(Click(5, Centre(*overlay_.layout().close), Centre(*overlay_.layout().close)));
    ads_.Pump(12.75);
    EXPECT_FALSE(ads_.Screen().video.has_value());
    ASSERT_EQ(results_.size(), 1u);
    // Closing after the end counts as finished, while the skip in the test above gave Skipped.
    EXPECT_EQ(results_[0], ads::ShowResult::Finished);

    quads_.clear();
    // Rebuilding without a video must clear the old layout, or the removed controls would go on
    // taking the game's presses.
    Draw();
    EXPECT_FALSE(overlay_.HitTest({640, 295}).has_value()) << "the game gets its screen back";
    EXPECT_FALSE(overlay_.OnPointer(0, PointerPhase::Down, {640, 295}, ads_));
    EXPECT_TRUE(quads_.empty());
}

}  // namespace
}  // namespace st
