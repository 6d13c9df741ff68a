// UI draw lists into renderer quads: texture lookups, glyph pages in the stacked atlas, and
// world canvases turned toward the camera at their place, scaled by distance, far ones first.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_world.h"
#include "engine/render/system/ui_frame.h"

namespace st {
namespace {

UiDrawQuad Quad(float x, float y, float w, float h, Color c = {1, 1, 1, 1}) {
    UiDrawQuad q;
    q.x = x;
    q.y = y;
    q.width = w;
    q.height = h;
    q.color = c;
    return q;
}

TEST(UiFrame, QuadsKeepTheirPlaceAndFindTheirTextures) {
    UiTextureLookup lookup;
    // Index 1 is the one picture this lookup knows; other indices, such as the 0 used by
    // `missing`, come back as kNoImage.
    lookup.image = [](std::uint32_t index) { return index == 1 ? render::ImageId{42} : render::kNoImage; };
    UiDrawQuad solid = Quad(10, 20, 30, 40, {1, 0, 0, 0.5f});
    UiDrawQuad found = solid;
    found.texture = UiTextureKind::Image;
    found.image = 1;
    UiDrawQuad missing = found;
    missing.image = 0;
    std::vector<render::UiQuad> out;
    // The unresolved picture must still produce a quad, so three go in and three come out, in the
    // same order.
    AppendScreenQuads(std::vector{solid, found, missing}, lookup, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].rect.x, 10.0f);
    EXPECT_EQ(out[0].rect.height, 40.0f);
    EXPECT_EQ(out[0].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(out[0].texture, render::UiTexture::None);
    EXPECT_EQ(out[1].texture, render::UiTexture::Image);
    EXPECT_EQ(out[1].image, 42u);
    EXPECT_EQ(out[2].texture, render::UiTexture::None) << "a picture that did not load draws plain";
}

class WorldCanvases : public ::testing::Test {
protected:
    // The camera object keeps its default transform, so the tests place visible canvases along +Z
    // and hidden ones at negative z. The target size is set on the frame before the view is
    // gathered from the engine's render world.
    WorldCanvases() {
        GameObject& eye = engine_.scene().CreateObject("Camera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.fieldOfView = 90;
        frame_.target_size = kTarget;
        view_ = GatherSceneFrame(engine_.System<RenderWorld>(), kTarget, 0.0, frame_);
    }
    // A canvas at `at` whose units are 0.01 m, flipped so that canvas y runs down.
    static UiWorldCanvasDraw Canvas(Vec3 at, std::vector<UiDrawQuad> quads) {
        UiWorldCanvasDraw c;
        c.origin = at;
        // The scale applies first and the translation second, so `at` itself is not scaled. For a
        // canvas at (0, 0, 10), the canvas point (-50, -10) lands at (-0.5, 0.1, 10) in the world:
        // left of and above the centre.
        c.world = glm::translate(Mat4(1.0f), at) * glm::scale(Mat4(1.0f), Vec3(0.01f, -0.01f, 0.01f));
        c.quads = std::move(quads);
        return c;
    }
    // The centre of the target is pixel (400, 200), the point the expected rects are measured
    // from.
    static constexpr glm::ivec2 kTarget{800, 400};
    Engine engine_{EngineConfig{.deterministic = true}};
    render::RenderFrame frame_;
    SceneView view_;
};

TEST_F(WorldCanvases, CanvasIsCentredOnItsProjectionAndScaledByDistance) {
    // At 10 m with a 90 degree view, 400 pixels span 20 m: 20 pixels per metre, 0.2 per unit.
    const std::vector<UiWorldCanvasDraw> canvases = {Canvas({0, 0, 10}, {Quad(-50, -10, 100, 20)})};
    std::vector<render::UiQuad> out;
    AppendWorldCanvases(canvases, view_, {}, out);
    ASSERT_EQ(out.size(), 1u);
    // The quad starts 50 units left and 10 units above the canvas origin; at 0.2 pixels per unit
    // that is 10 and 2 pixels from the centre. Its 100 by 20 units become 20 by 4 pixels.
    EXPECT_NEAR(out[0].rect.x, 400.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(out[0].rect.y, 200.0f - 2.0f, 1e-3f);
    EXPECT_NEAR(out[0].rect.width, 20.0f, 1e-3f);
    EXPECT_NEAR(out[0].rect.height, 4.0f, 1e-3f);
}

TEST_F(WorldCanvases, FartherCanvasesDrawFirstAndHiddenOnesAreLeftOut) {
    const Color near_colour{1, 0, 0, 1}, far_colour{0, 0, 1, 1};
    // The near canvas is listed before the far one, so an output that merely kept the input order
    // would fail the colour checks.
    const std::vector<UiWorldCanvasDraw> canvases = {
        Canvas({0, 0, 5}, {Quad(-10, -10, 20, 20, near_colour)}),
        Canvas({1, 0, 20}, {Quad(-10, -10, 20, 20, far_colour)}),
        Canvas({0, 0, -5}, {Quad(-10, -10, 20, 20)}),     // behind the camera
        Canvas({500, 0, 10}, {Quad(-10, -10, 20, 20)}),  // far off to the right
        Canvas({0, 0, 5000}, {Quad(-10, -10, 20, 20)}),  // past the far clip
    };
    std::vector<render::UiQuad> out;
    AppendWorldCanvases(canvases, view_, {}, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(out[1].color, glm::vec4(1, 0, 0, 1));
    // At 20 m a metre covers 10 pixels. One metre to the right is pixel 410, and the quad begins
    // 0.1 m before that, near 409.
    EXPECT_GT(out[0].rect.x, 400.0f - 5.0f) << "+X is to the right";
    EXPECT_GT(out[0].depth, out[1].depth) << "each at the depth of its place";
    // Depth grows with distance and both values stay strictly between 0 and 1, the near canvas
    // above the lower end and the far one below the upper.
    EXPECT_GT(out[1].depth, 0.0f);
    EXPECT_LT(out[0].depth, 1.0f);
}

TEST_F(WorldCanvases, NothingWithoutACamera) {
    const std::vector<UiWorldCanvasDraw> canvases = {Canvas({0, 0, 10}, {Quad(0, 0, 10, 10)})};
    std::vector<render::UiQuad> out;
    // The canvas stands where the camera of the fixture would see it, so the empty result comes
    // from the default SceneView alone.
    AppendWorldCanvases(canvases, SceneView{}, {}, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace st
