// The lit scene pass: meshes land where the camera projects them, lit by the light, shadowed,
// fogged and blended as the frame asks.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/render/gl_fixture.h"

namespace st::render::testing {
namespace {

class RenderSceneGl : public GlTest {};

glm::ivec4 BoundsOfNonBlack(const Image& image) {
    glm::ivec4 b{image.size.x, image.size.y, -1, -1};  // min x, min y, max x, max y
    for (int y = 0; y < image.size.y; ++y) {
        for (int x = 0; x < image.size.x; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (p.r + p.g + p.b > 30) b = {std::min(b.x, x), std::min(b.y, y), std::max(b.z, x), std::max(b.w, y)};
        }
    }
    return b;
}

TEST_F(RenderSceneGl, BoxLandsWhereTheCameraProjectsIt) {
    const glm::vec3 positions[] = {{-3, 1, 0}, {2.5f, -1.5f, 0}, {1, 0.5f, -20}, {4, 2, 3}};
    for (const glm::vec3 position : positions) {
        RenderFrame frame = FlatFrame();
        frame.meshes.push_back(Instance(MeshKind::Box, position, glm::vec3{1.0f}, {0.2f, 0.8f, 0.4f, 1}));
        renderer()->Render(frame);
        const Image image = renderer()->ReadPixels();
        ASSERT_EQ(image.size, kTargetSize);

        const glm::ivec2 centre = ScreenOf(frame.camera, position);
        EXPECT_TRUE(ColorNear(image.At(centre.x, centre.y), {51, 204, 102})) << "box at " << position.x << "," << position.y;
        const glm::ivec4 bounds = BoundsOfNonBlack(image);
        ASSERT_GE(bounds.z, 0) << "nothing drawn";
        // The drawn pixels surround the projected centre and nothing else was drawn.
        EXPECT_NEAR((bounds.x + bounds.z) / 2.0, centre.x, 3.0);
        EXPECT_NEAR((bounds.y + bounds.w) / 2.0, centre.y, 3.0);
        const glm::ivec2 mirrored = ScreenOf(frame.camera, {-position.x, -position.y, position.z});
        EXPECT_TRUE(ColorNear(image.At(mirrored.x, mirrored.y), {0, 0, 0}));
    }
}

TEST_F(RenderSceneGl, FacesAreLitByTheirAngleToTheLight) {
    RenderFrame frame = FlatFrame();
    frame.light.direction = {-1, 0, 0};  // from +X
    frame.light.color = glm::vec3{0.8f};
    frame.light.ambient = glm::vec3{0.2f};
    frame.camera = LookAt({4, 1.5f, 4}, {0, 0, 0});
    MeshInstance box = Instance(MeshKind::Box, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    frame.meshes.push_back(box);
    renderer()->Render(frame);
    Image image = renderer()->ReadPixels();
    const glm::ivec2 lit = ScreenOf(frame.camera, {0.5f, 0, 0});
    const glm::ivec2 unlit = ScreenOf(frame.camera, {0, 0, 0.5f});
    EXPECT_TRUE(ColorNear(image.At(lit.x, lit.y), {255, 255, 255}));
    EXPECT_TRUE(ColorNear(image.At(unlit.x, unlit.y), {51, 51, 51}));

    // A sphere squashed along Y: at 45 degrees up its side, the true normal leans further up
    // than the unit sphere's, so with light from straight above it is brighter than 0.707.
    frame.light.direction = {0, -1, 0};
    frame.light.ambient = glm::vec3{0.0f};
    frame.light.color = glm::vec3{1.0f};
    frame.camera = LookAt({0, 0, 10}, {0, 0, 0});
    frame.meshes = {Instance(MeshKind::Sphere, {0, 0, 0}, {6, 2, 6}, {1, 1, 1, 1})};
    renderer()->Render(frame);
    image = renderer()->ReadPixels();
    const float a = glm::radians(45.0f);
    const glm::ivec2 side = ScreenOf(frame.camera, {0, std::sin(a) * 1.0f, std::cos(a) * 3.0f});
    // The gradient of the ellipsoid x^2/9 + y^2 + z^2/9 = 1 there is (0, 2 sin a, 2 * 3 cos a / 9).
    const float expected = glm::normalize(glm::vec3{0, std::sin(a), std::cos(a) / 3.0f}).y * 255.0f;
    EXPECT_NEAR(image.At(side.x, side.y).g, expected, 12.0f);
}

TEST_F(RenderSceneGl, CastersShadowTheGroundBelowThem) {
    RenderFrame frame = FlatFrame();
    frame.light.shadows = true;
    frame.light.direction = {0, -1, 0};
    frame.light.color = glm::vec3{0.7f};
    frame.light.ambient = glm::vec3{0.3f};
    frame.camera = LookAt({0, 6, 10}, {0, 0, 0});
    frame.meshes.push_back(Instance(MeshKind::Plane, {0, 0, 0}, {30, 1, 30}, {1, 1, 1, 1}));
    frame.meshes.push_back(Instance(MeshKind::Box, {0, 2, 0}, {2, 1, 2}, {1, 0, 0, 1}));
    const FrameStats stats = renderer()->Render(frame);
    EXPECT_EQ(stats.shadow.draw_calls, 2u);
    Image image = renderer()->ReadPixels();
    const glm::ivec2 under = ScreenOf(frame.camera, {0, 0, 0});
    const glm::ivec2 open = ScreenOf(frame.camera, {4, 0, 0});
    EXPECT_TRUE(ColorNear(image.At(under.x, under.y), {77, 77, 77}, 4));
    EXPECT_TRUE(ColorNear(image.At(open.x, open.y), {255, 255, 255}, 4));

    // A mesh that does not cast leaves the ground lit; so does a frame without shadows.
    frame.meshes[1].cast_shadows = false;
    EXPECT_EQ(renderer()->Render(frame).shadow.draw_calls, 1u);
    image = renderer()->ReadPixels();
    EXPECT_TRUE(ColorNear(image.At(under.x, under.y), {255, 255, 255}, 4));
    frame.meshes[1].cast_shadows = true;
    frame.light.shadows = false;
    EXPECT_EQ(renderer()->Render(frame).shadow.draw_calls, 0u);
    image = renderer()->ReadPixels();
    EXPECT_TRUE(ColorNear(image.At(under.x, under.y), {255, 255, 255}, 4));
}

TEST_F(RenderSceneGl, FogTurnsDistantMeshesIntoTheFogColour) {
    RenderFrame frame = FlatFrame();
    frame.fog = {{0, 0, 1, 1}, 20.0f, 100.0f};
    const glm::vec3 near_box{-2, 0, 0};
    const glm::vec3 middle_box{0, 0, -50};  // 60 from the eye: halfway into the fog
    const glm::vec3 far_box{30, 0, -150};
    frame.meshes.push_back(Instance(MeshKind::Box, near_box, glm::vec3{1}, {1, 0, 0, 1}));
    frame.meshes.push_back(Instance(MeshKind::Box, middle_box, glm::vec3{4}, {1, 0, 0, 1}));
    frame.meshes.push_back(Instance(MeshKind::Box, far_box, glm::vec3{10}, {1, 0, 0, 1}));
    renderer()->Render(frame);
    const Image image = renderer()->ReadPixels();
    const glm::ivec2 n = ScreenOf(frame.camera, near_box);
    const glm::ivec2 m = ScreenOf(frame.camera, middle_box + glm::vec3{0, 0, 2});
    const glm::ivec2 f = ScreenOf(frame.camera, far_box);
    EXPECT_TRUE(ColorNear(image.At(n.x, n.y), {255, 0, 0}));
    const float fog = (58.0f - 20.0f) / 80.0f;  // the middle box's front face is 58 from the eye
    EXPECT_TRUE(ColorNear(image.At(m.x, m.y), {int(255 * (1 - fog)), 0, int(255 * fog)}, 3));
    EXPECT_TRUE(ColorNear(image.At(f.x, f.y), {0, 0, 255}));
}

TEST_F(RenderSceneGl, FogFollowsEachPixelsDistanceOnLargeFaces) {
    // One huge ground quad whose corners are all deep in the fog: its near part stays clear.
    RenderFrame frame = FlatFrame();
    frame.fog = {{0, 0, 1, 1}, 20.0f, 100.0f};
    frame.camera = LookAt({0, 2, 0}, {0, 0, -6});
    frame.meshes.push_back(Instance(MeshKind::Plane, {0, 0, 0}, {600, 1, 600}, {0, 1, 0, 1}));
    renderer()->Render(frame);
    const Image image = renderer()->ReadPixels();
    const glm::ivec2 near_ground = ScreenOf(frame.camera, {0, 0, -4});
    EXPECT_TRUE(ColorNear(image.At(near_ground.x, near_ground.y), {0, 255, 0}));
    const glm::ivec2 far_ground = ScreenOf(frame.camera, {0, 0, -150});
    EXPECT_TRUE(ColorNear(image.At(far_ground.x, far_ground.y), {0, 0, 255}));
}

TEST_F(RenderSceneGl, BlendedMeshesDrawOverOpaqueOnesWhateverTheirOrder) {
    RenderFrame frame = FlatFrame();
    // The half-transparent box comes first in the list and stands in front of the opaque one.
    frame.meshes.push_back(Instance(MeshKind::Box, {0, 0, 2}, glm::vec3{2}, {1, 0, 0, 0.5f}));
    frame.meshes.push_back(Instance(MeshKind::Box, {0, 0, -2}, glm::vec3{4}, {0, 0, 1, 1}));
    const FrameStats stats = renderer()->Render(frame);
    EXPECT_EQ(stats.scene.draw_calls, 2u);  // the opaque range and the blended range of boxes
    const Image image = renderer()->ReadPixels();
    const glm::ivec2 c = ScreenOf(frame.camera, {0, 0, 3});
    EXPECT_TRUE(ColorNear(image.At(c.x, c.y), {128, 0, 128}, 3));
}

TEST_F(RenderSceneGl, EmptyTargetDrawsNothingAndSaysSo) {
    RenderFrame frame = FlatFrame();
    frame.target_size = {0, 0};
    frame.meshes.push_back(Instance(MeshKind::Box, {0, 0, 0}, glm::vec3{1}, {1, 1, 1, 1}));
    st::LogCapture log;
    const FrameStats stats = renderer()->Render(frame);
    EXPECT_EQ(stats.draw_calls, 0u);
    EXPECT_TRUE(log.Contains("no target size"));
}

}  // namespace
}  // namespace st::render::testing
