// The window itself: its default shape, fullscreen switching and SDL events arriving as plain
// events. Needs a display; skips like the other GL suites without one.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/context_probe.h"
#include "engine/render/window.h"
#include "tests/engine/render/gl_fixture.h"

namespace st::render {
namespace {

class RenderWindowGl : public ::testing::Test {
protected:
    void SetUp() override {
        testing::KeepVideoOpen();
        const ContextProbe probe = ProbeGlContext();
        // GTEST_SKIP returns from SetUp and the test body is then not run, as after a failed
        // ASSERT here. That is why the tests use window_ without checking it for null.
        if (!probe.ok) GTEST_SKIP() << "render tests skipped: no OpenGL 3.3 context: " << probe.error;
        std::string error;
        WindowConfig config;
        config.vsync = false;
        window_ = Window::Create(config, &error);
        ASSERT_NE(window_, nullptr) << error;
    }

    // GoogleTest builds a new fixture for each test, so a test starts with its own window and
    // inherits no fullscreen state.
    std::unique_ptr<Window> window_;
};

TEST_F(RenderWindowGl, OpensAsALandscapePhoneWithAGl33Context) {
    EXPECT_EQ(window_->WindowSize(), glm::ivec2(1280, 590));
    const glm::ivec2 drawable = window_->DrawableSize();
    EXPECT_GE(drawable.x, 1280);
    // Cross-multiplying compares the two shapes in whole numbers. At a scale of 2, for example,
    // 2560 * 590 equals 1180 * 1280.
    EXPECT_EQ(drawable.x * 590, drawable.y * 1280) << "the drawable keeps the window's shape";
    EXPECT_FLOAT_EQ(window_->PixelScale(), static_cast<float>(drawable.x) / 1280.0f);
    EXPECT_FALSE(window_->GlVersion().empty());
    EXPECT_FALSE(window_->IsFullscreen());
}

TEST_F(RenderWindowGl, FullscreenTogglesOnAndOff) {
    ASSERT_TRUE(window_->ToggleFullscreen());
    EXPECT_TRUE(window_->IsFullscreen());
    ASSERT_TRUE(window_->SetFullscreen(false));
    EXPECT_FALSE(window_->IsFullscreen());
}

TEST_F(RenderWindowGl, QueuedSdlEventsArriveInOrderAsPlainEvents) {
    window_->PollEvents();  // whatever the window system sent on opening
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F11;
    // Key events in SDL carry a window id. The id is taken from the window whose GL context is
    // current, so this relies on the fixture's window having made its context current.
    key.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    const std::vector<WindowEvent> events = window_->PollEvents();
    std::vector<std::string> seen;
    for (const WindowEvent& e : events) seen.push_back(std::string(WindowEventTypeName(e.type)) + ":" + e.key);
    // The window system may slip in events of its own, so the count is a lower bound and the
    // checks look at the last two. Without this assertion, size() - 2 could wrap around.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], "KeyDown:F11");
    EXPECT_EQ(seen.back(), "Quit:");
    // One poll must empty the queue, leaving nothing to be delivered twice.
    EXPECT_TRUE(window_->PollEvents().empty());
}

}  // namespace
}  // namespace st::render
