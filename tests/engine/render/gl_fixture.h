#pragma once
// A hidden window and renderer shared by the tests of one suite. Without an OpenGL 3.3 context
// (no display, no driver) every test skips with the reason.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/context_probe.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace st::render::testing {

inline constexpr glm::ivec2 kTargetSize{320, 240};

// Holds one reference to SDL's video layer until exit, so the GL driver it loaded is still
// mapped when LeakSanitizer reports: the driver's own allocations then name their library and
// are told apart from ours (a driver unloaded before exit leaves unattributable reports).
inline void KeepVideoOpen() {
    static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)kept;
}

class GlTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        KeepVideoOpen();
        const ContextProbe probe = ProbeGlContext();
        if (!probe.ok) {
            skip_reason() = "render tests skipped: no OpenGL 3.3 context: " + probe.error;
            return;
        }
        WindowConfig config;
        config.title = "render test";
        config.size = kTargetSize;
        config.visible = false;
        config.resizable = false;
        config.vsync = false;
        config.high_dpi = false;
        std::string error;
        window() = Window::Create(config, &error);
        if (window() == nullptr) {
            skip_reason() = "render tests skipped: " + error;
            return;
        }
        renderer() = Renderer::Create(RendererConfig{1024}, &error);
        ASSERT_NE(renderer(), nullptr) << error;  // a context exists, so this is a real failure
    }
    static void TearDownTestSuite() {
        renderer().reset();
        window().reset();
    }

protected:
    void SetUp() override {
        if (renderer() == nullptr) GTEST_SKIP() << skip_reason();
    }

    static std::unique_ptr<Window>& window() {
        static std::unique_ptr<Window> w;
        return w;
    }
    static std::unique_ptr<Renderer>& renderer() {
        static std::unique_ptr<Renderer> r;
        return r;
    }
    static std::string& skip_reason() {
        static std::string reason;
        return reason;
    }

    // Unlit frame: ambient white, no direct light, so a pixel shows the exact mesh colour.
    static RenderFrame FlatFrame() {
        RenderFrame frame;
        frame.target_size = window()->DrawableSize();
        frame.clear_color = {0, 0, 0, 1};
        frame.light.ambient = glm::vec3{1.0f};
        frame.light.color = glm::vec3{0.0f};
        frame.light.shadows = false;
        frame.camera = LookAt({0, 0, 10}, {0, 0, 0});
        return frame;
    }

    static CameraView LookAt(glm::vec3 eye, glm::vec3 target) {
        CameraView camera;
        camera.view = glm::lookAt(eye, target, glm::vec3{0, 1, 0});
        const float aspect = static_cast<float>(kTargetSize.x) / static_cast<float>(kTargetSize.y);
        camera.projection = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 500.0f);
        return camera;
    }

    // Where a world point lands in the read-back image (top-left origin).
    static glm::ivec2 ScreenOf(const CameraView& camera, glm::vec3 world) {
        const glm::vec3 p = glm::project(world, camera.view, camera.projection,
                                         glm::vec4{0, 0, kTargetSize.x, kTargetSize.y});
        return {static_cast<int>(p.x), kTargetSize.y - 1 - static_cast<int>(p.y)};
    }

    static MeshInstance Instance(MeshKind kind, glm::vec3 position, glm::vec3 scale, Color color) {
        MeshInstance m;
        m.mesh = kind;
        m.model = glm::scale(glm::translate(glm::mat4{1.0f}, position), scale);
        m.color = color;
        return m;
    }
};

}  // namespace st::render::testing

// Pixel comparisons with a tolerance of `tol` per channel, printing both colours on failure.
inline ::testing::AssertionResult ColorNear(glm::u8vec4 actual, glm::ivec3 expected, int tol = 2) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(actual[c]) - expected[c]) > tol) {
            return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << "," << int(actual.g) << ","
                                                 << int(actual.b) << ") expected (" << expected.r << ","
                                                 << expected.g << "," << expected.b << ")";
        }
    }
    return ::testing::AssertionSuccess();
}
