// The whole scene path on a real context: components -> RenderSystem -> Renderer -> pixels.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/character_renderer.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/render_world.h"
#include "engine/render/scene/scene_frame.h"
#include "engine/render/system/render_system.h"
#include "engine/ui/widgets.h"
#include "tests/engine/render/gl_fixture.h"

namespace st::render::testing {
namespace {

// Gives each test a fresh engine with one camera, while the window and renderer are shared by the
// whole suite. The render system only borrows the renderer, so it is attached in SetUp and
// detached in TearDown.
class RenderSystemGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The skip in the base class returns only from its own SetUp, so without this check the
        // rest would run with no renderer.
        if (IsSkipped()) return;
        engine_ = std::make_unique<Engine>(EngineConfig{.deterministic = true});
        system_ = &engine_->System<RenderSystem>();
        system_->Attach(renderer().get());
        system_->SetTarget(kTargetSize);
        GameObject& eye = engine_->scene().CreateObject("Camera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.clearColor = {0, 0, 0, 1};
    }
    // This also runs after a skipped SetUp, when system_ is still null. The system belongs to the
    // engine, so it must be detached before the engine is destroyed.
    void TearDown() override {
        if (system_ != nullptr) system_->Attach(nullptr);
        engine_.reset();
    }
    // st::Color is spelled out because plain Color here would find the renderer's own type.
    GameObject& Box(const char* name, Vec3 at, st::Color color) {
        GameObject& o = engine_->scene().CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<MeshRenderer>().color = color;
        return o;
    }
    // The pixels are read straight after the explicit render, so they belong to the scene as it
    // stood at this tick.
    Image Render() {
        engine_->Tick();
        system_->RenderNow();
        return renderer()->ReadPixels();
    }
    static bool Reddish(glm::u8vec4 p) { return p.r > 100 && p.g < 60 && p.b < 60; }
    static bool Bluish(glm::u8vec4 p) { return p.b > 100 && p.r < 60 && p.g < 60; }

    std::unique_ptr<Engine> engine_;
    // Points into engine_ and is valid only while that lives.
    RenderSystem* system_ = nullptr;
};

TEST_F(RenderSystemGl, EngineRightIsScreenRightAndUpIsUp) {
    Box("Right", {2, 0, 10}, {1, 0, 0, 1});
    Box("Left", {-2, 0, 10}, {0, 0, 1, 1});
    Box("High", {0, 2.5f, 10}, {0, 1, 0, 1});
    const Image image = Render();
    const int cy = kTargetSize.y / 2;
    // The counts are taken along the middle row. A mirrored picture would put red on the left,
    // which the zero check catches; the other two only ask for more than a few pixels, so the
    // exact box size does not matter.
    int red_right = 0, red_left = 0, blue_left = 0;
    for (int x = 0; x < kTargetSize.x; ++x) {
        const bool right = x > kTargetSize.x / 2;
        red_right += right && Reddish(image.At(x, cy));
        red_left += !right && Reddish(image.At(x, cy));
        blue_left += !right && Bluish(image.At(x, cy));
    }
    EXPECT_GT(red_right, 5);
    EXPECT_EQ(red_left, 0);
    EXPECT_GT(blue_left, 5);
    // Image rows run downwards, so a point above the centre has a smaller row: 120 - 48 = 72.
    const glm::u8vec4 high = image.At(kTargetSize.x / 2, cy - static_cast<int>(kTargetSize.y * 0.2f));
    EXPECT_GT(high.g, 100) << "the raised box is above the centre";
    EXPECT_GT(system_->last_stats().scene.instances, 2u);
}

TEST_F(RenderSystemGl, CharacterAndItsNamePlateDrawWhereTheyStand) {
    GameObject& person = engine_->scene().CreateObject("Person");
    person.transform().SetPosition({0, -1, 6});
    person.AddComponent<CharacterRenderer>().topColor = {1, 0, 0, 1};
    person.AddComponent<Animator>();
    GameObject& plate = engine_->scene().CreateObject("Plate", &person);
    // The person stands at y = -1, so the plate ends up at y = 1.2, the height projected further
    // down. At 0.01 units per pixel its 100 by 30 pixels measure 1 by 0.3 units.
    plate.transform().SetLocalPosition({0, 2.2f, 0});
    plate.AddComponent<UiRect>().sizeDelta = {100, 30};
    Canvas& canvas = plate.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldUnitsPerPixel = 0.01f;
    // st::Image is the UI widget; plain Image in this namespace is the picture read back from the
    // renderer.
    plate.AddComponent<st::Image>().color = {0, 1, 0, 1};

    const Image image = Render();
    RenderFrame frame;
    // Gathers the frame again only to get the view for projecting points. The frame is never
    // drawn, and the pixels were read before this.
    const SceneView view = GatherSceneFrame(engine_->System<RenderWorld>(), kTargetSize, 0.0, frame);
    const std::optional<glm::vec3> torso = WorldToScreen(view, Vec3(0, 0.3f, 6));
    ASSERT_TRUE(torso.has_value());
    EXPECT_TRUE(Reddish(image.At(static_cast<int>(torso->x), static_cast<int>(torso->y)))) << "the shirt";
    const std::optional<glm::vec3> at = WorldToScreen(view, Vec3(0, 1.2f, 6));
    ASSERT_TRUE(at.has_value());
    const glm::u8vec4 p = image.At(static_cast<int>(at->x), static_cast<int>(at->y));
    EXPECT_TRUE(p.g > 200 && p.r < 40 && p.b < 40) << "the plate over the head: " << int(p.r) << "," << int(p.g) << ","
                                                   << int(p.b);
}

// The canvas is 200 pixels at 0.01 units each, so 2 units wide around x = 0 at z = 10. The wall is
// nearer and, scaled to a width of 2 about x = -1, ends at x = 0.
TEST_F(RenderSystemGl, SceneryInFrontOfAWorldCanvasHidesIt) {
    GameObject& plate = engine_->scene().CreateObject("Plate");
    plate.transform().SetPosition({0, 0, 10});
    plate.AddComponent<UiRect>().sizeDelta = {200, 200};
    Canvas& canvas = plate.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldUnitsPerPixel = 0.01f;
    plate.AddComponent<st::Image>().color = {0, 1, 0, 1};
    GameObject& wall = Box("Wall", {-1, 0, 5}, {1, 0, 0, 1});  // covers the plate's left half
    wall.transform().SetLocalScale({2, 4, 0.2f});
    const Image image = Render();
    const int cy = kTargetSize.y / 2;
    // The wall's edge at x = 0 falls on the middle column, so the two samples are taken 4 pixels
    // to either side of it.
    EXPECT_TRUE(Reddish(image.At(kTargetSize.x / 2 - 4, cy))) << "the wall in front";
    const glm::u8vec4 right = image.At(kTargetSize.x / 2 + 4, cy);
    EXPECT_TRUE(right.g > 200 && right.r < 40) << "the uncovered half of the canvas";
}

TEST_F(RenderSystemGl, DevelopmentOverlayShowsInTheTopLeftCorner) {
    Box("Box", {0, 0, 5}, {1, 1, 1, 1});
    const Image without = Render();
    // The toggle is the only change to the scene between the two pictures, so pixels that differ
    // in the corner come from the overlay.
    system_->dev_overlay().Toggle();
    const Image with = Render();
    // Over a black background the panel hardly shows; its text does.
    int changed = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) changed += without.At(x, y) != with.At(x, y);
    EXPECT_GT(changed, 50);
    EXPECT_GE(system_->last_stats().ui.draw_calls, 1u);
}

}  // namespace
}  // namespace st::render::testing
