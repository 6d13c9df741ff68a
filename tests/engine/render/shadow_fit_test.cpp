/*
 * Checks the matrix that maps the world into the shadow map, by sending chosen points through it
 * and seeing where they land in clip space. Helpers build a camera and test whether a point is
 * inside the clip cube. The tests use them to check that the map covers the near part of the view,
 * that it moves in whole texels when the camera moves slightly, and that unusable input still
 * gives finite numbers.
 */
#include "engine/render/shadow_fit.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace st::render {
namespace {

// Compares without dividing by w, which is right for an orthographic light matrix, where w stays
// 1.
bool InsideClip(const glm::mat4& light, glm::vec3 p) {
    const glm::vec4 c = light * glm::vec4{p, 1.0f};
    return c.x >= -1 && c.x <= 1 && c.y >= -1 && c.y <= 1 && c.z >= -1 && c.z <= 1;
}

CameraView Camera(glm::vec3 eye, glm::vec3 target) {
    CameraView camera;
    camera.view = glm::lookAt(eye, target, glm::vec3{0, 1, 0});
    // The coverage test repeats these numbers: half of 60 degrees is its 30, and the aspect of 2
    // is its width factor. The far clip of 500 is well beyond the shadow distance, so that
    // distance is what limits the map.
    camera.projection = glm::perspective(glm::radians(60.0f), 2.0f, 0.3f, 500.0f);
    return camera;
}

TEST(RenderShadowFit, CoversWhatTheCameraSeesUpToTheShadowDistance) {
    const struct {
        glm::vec3 eye;
        glm::vec3 target;
        glm::vec3 light;
    } cases[] = {
        {{0, 2, 0}, {0, 2, -10}, {-0.4f, -1.0f, -0.3f}},
        {{50, 30, 50}, {0, 0, 0}, {0, -1, 0}},  // straight down: the up vector must change
        {{-20, 1.6f, 5}, {-20, 1.6f, 30}, {1, -0.2f, 0}},
    };
    const float distance = 40.0f;
    for (const auto& c : cases) {
        const CameraView camera = Camera(c.eye, c.target);
        const glm::mat4 light = FitShadowMatrix(camera, c.light, distance, 2048);
        const glm::mat4 world_from_view = glm::inverse(camera.view);
        // Points on the view's edges at several depths, in view space (-Z forward).
        for (float depth : {0.5f, 10.0f, 25.0f, 39.0f}) {
            // At depth 10 this is 10 * 0.577 * 0.98, about 5.7 units up and, with the aspect, 11.3
            // sideways. The 0.98 keeps the points just inside the edge of the view.
            const float half_height = depth * std::tan(glm::radians(30.0f)) * 0.98f;
            for (glm::vec2 edge : {glm::vec2{0, 0}, glm::vec2{1, 1}, glm::vec2{-1, 1}, glm::vec2{1, -1}, glm::vec2{-1, -1}}) {
                const glm::vec3 view_point{edge.x * half_height * 2.0f, edge.y * half_height, -depth};
                const glm::vec3 world = glm::vec3{world_from_view * glm::vec4{view_point, 1.0f}};
                EXPECT_TRUE(InsideClip(light, world)) << "depth " << depth << " edge " << edge.x << "," << edge.y;
            }
        }
        // A caster between the light and the covered region is still inside the depth range.
        const glm::vec3 ahead = glm::vec3{world_from_view * glm::vec4{0, 0, -10, 1}};
        // The light directions aren't unit length, so they are normalised to make this exactly 30
        // units towards the light.
        EXPECT_TRUE(InsideClip(light, ahead - glm::normalize(c.light) * 30.0f));
        // Far beyond the shadow distance lies outside: the map is spent on what is near.
        const glm::vec3 far_away = glm::vec3{world_from_view * glm::vec4{0, 0, -distance * 4.0f, 1}};
        EXPECT_FALSE(InsideClip(light, far_away));
    }
}

TEST(RenderShadowFit, SmallCameraMovesShiftTheMapInWholeTexels) {
    const int size = 1024;
    const glm::vec3 light_dir{-0.4f, -1.0f, -0.3f};
    const glm::mat4 a = FitShadowMatrix(Camera({0, 2, 0}, {0, 2, -10}), light_dir, 40.0f, size);
    // Eye and target move by the same amount, so the view direction stays the same and only the
    // position can shift the map.
    const glm::mat4 b = FitShadowMatrix(Camera({0.013f, 2, 0.021f}, {0.013f, 2, -9.979f}), light_dir, 40.0f, size);
    const glm::vec4 pa = a * glm::vec4{3, 0, -7, 1};
    const glm::vec4 pb = b * glm::vec4{3, 0, -7, 1};
    // Clip space from -1 to 1 spans the whole map, so one clip unit is 512 texels here. Fractional
    // shifts would make shadow edges crawl as the camera moves.
    const glm::vec2 texels = (glm::vec2{pb} - glm::vec2{pa}) * (size * 0.5f);
    EXPECT_NEAR(texels.x, std::round(texels.x), 1e-2f);
    EXPECT_NEAR(texels.y, std::round(texels.y), 1e-2f);
}

TEST(RenderShadowFit, DegenerateInputStillGivesAFiniteMatrix) {
    CameraView camera;  // identity view and projection
    // A zero direction can't be normalised, the distance is negative, and a map size of 0 would be
    // a divisor when working out the texel size.
    const glm::mat4 light = FitShadowMatrix(camera, glm::vec3{0.0f}, -5.0f, 0);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(light[c][r]));
    }
}

}  // namespace
}  // namespace st::render
