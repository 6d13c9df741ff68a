// The checker's own geometry: boxes placed by rotation, scale and centre offset.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_file.h"
#include "tests/game/town/nav_boxes.h"

namespace st::test {
namespace {

constexpr const char* kScene = R"({"format": 1, "objects": [
  {"name": "ramp", "position": [0, 1, 0], "rotation": [-30, 0, 0], "scale": [2, 0.2, 4],
   "components": [{"type": "NavGeometry", "fields": {"area": "Walkable"}}]},
  {"name": "post", "position": [5, 1, 0], "scale": [1, 2, 1],
   "components": [{"type": "NavGeometry", "fields": {"area": "Obstacle", "center": [0, 0.25, 0]}}]}
]})";

// Loads the scene afresh for each test. A failed ASSERT in SetUp keeps the test body from running,
// so the bodies may index boxes_[0] and boxes_[1] unchecked; they rely on the boxes coming in
// scene order, ramp first.
class NavBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        result_ = SceneLoader(ST_SOURCE_DIR "/assets/prefabs").LoadText(kScene, "NavBoxes.json");
        ASSERT_TRUE(result_.ok()) << result_.ErrorText();
        std::string error;
        boxes_ = CollectNavBoxes(*result_.scene, &error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_EQ(boxes_.size(), 2u);
    }
    SceneLoadResult result_;
    std::vector<NavBox> boxes_;
};

TEST_F(NavBoxes, ReadsAreaAndFindsTheTiltedTopBelowAPoint) {
    EXPECT_TRUE(boxes_[0].walkable);
    EXPECT_FALSE(boxes_[1].walkable);
    // The top above the ramp's centre is at 1 + 0.1 / cos 30 = 1.1155, so the ray from y = 3
    // travels about 1.8845, well within its reach of 5.
    const auto hit = FirstHit(boxes_, {0.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 5.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->box->path, "ramp");
    // Half the slab's thickness measured vertically across a 30 degree tilt.
    EXPECT_NEAR(hit->distance, 3.0f - (1.0f + 0.1f / std::cos(glm::radians(30.0f))), 1e-4f);
    // Uphill (+z rises for a -30 degree pitch) the top is higher.
    const auto uphill = FirstHit(boxes_, {0.0f, 3.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, 5.0f);
    ASSERT_TRUE(uphill);
    EXPECT_LT(uphill->distance, hit->distance);
}

TEST_F(NavBoxes, ContainsUsesTheScaledCentreOffset) {
    const NavBox& post = boxes_[1];  // world y 0.5 .. 2.5
    EXPECT_TRUE(Contains(post, {5.0f, 2.4f, 0.0f}));
    EXPECT_FALSE(Contains(post, {5.0f, 0.4f, 0.0f}));
    EXPECT_FALSE(Contains(post, {5.6f, 1.5f, 0.0f}));
    // The origin is inside the post, so the span starts behind it: enter is 1.0 - 2.5 = -1.5 and
    // exit 1.0 - 0.5 = 0.5.
    const auto span = Intersect(post, {5.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(span);
    EXPECT_LT(span->enter, 0.0f);
    EXPECT_NEAR(span->exit, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace st::test
