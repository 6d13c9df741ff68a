// Without a usable display every entry point reports an error instead of crashing. Each case
// runs in its own process under ctest, so the environment it sets does not leak.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/context_probe.h"
#include "engine/render/renderer.h"
#include "engine/render/video_driver.h"
#include "engine/render/window.h"

namespace st::render {
namespace {

// The driver and display strings go into the environment before each test. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores.
struct NoDisplayCase {
    const char* name;
    const char* driver;
    const char* display;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

class RenderNoDisplay : public ::testing::TestWithParam<NoDisplayCase> {
protected:
    void SetUp() override {
        // The last argument 1 overwrites a value inherited from the shell. SDL reads the variables
        // when its video layer starts, so they must be set before the probe.
        setenv("SDL_VIDEODRIVER", GetParam().driver, 1);
        setenv("DISPLAY", GetParam().display, 1);
    }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

TEST_P(RenderNoDisplay, ProbeAndWindowReportWhy) {
    const ContextProbe probe = ProbeGlContext();
    EXPECT_FALSE(probe.ok);
    EXPECT_FALSE(probe.error.empty());

    std::string error;
    EXPECT_EQ(Window::Create(WindowConfig{}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Twice: a failed attempt leaves SDL in a state where the next one fails the same way.
    std::string again;
    EXPECT_EQ(Window::Create(WindowConfig{}, &again), nullptr);
    EXPECT_EQ(again, error);
}

INSTANTIATE_TEST_SUITE_P(Drivers, RenderNoDisplay,
                         ::testing::Values(NoDisplayCase{"X11WithoutServer", "x11", ":65000"},
                                           NoDisplayCase{"DriverWithoutGl", "dummy", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// The empty string stands for having no driver name at all and must count as having no screen.
TEST(RenderVideoDriver, OnlyDriversWithAScreenShowWindows) {
    const struct {
        const char* driver;
        bool shows;
    } cases[] = {{"x11", true}, {"wayland", true}, {"KMSDRM", true}, {"offscreen", false}, {"dummy", false},
                 {"evdev", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(DriverShowsWindows(c.driver), c.shows) << c.driver;
}

// Both variables are cleared first, so the text does not depend on the desktop the test runs on.
TEST(RenderVideoDriver, TheReasonNamesTheDisplayVariablesAndTheDriver) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::string reason = NoScreenReason("offscreen");
    EXPECT_NE(reason.find("DISPLAY is not set"), std::string::npos) << reason;
    EXPECT_NE(reason.find("WAYLAND_DISPLAY is not set"), std::string::npos) << reason;
    EXPECT_NE(reason.find("'offscreen'"), std::string::npos) << reason;
}

// No window is created here, so no context is current when the renderer is asked for.
TEST(RenderNoContext, RendererNeedsACurrentContext) {
    std::string error;
    EXPECT_EQ(Renderer::Create(RendererConfig{}, &error), nullptr);
    EXPECT_NE(error.find("no OpenGL context"), std::string::npos) << error;
}

// One zero side is enough to be refused, and the message must quote the size so the caller can see
// which side was wrong.
TEST(RenderNoContext, WindowRejectsAnEmptySize) {
    WindowConfig config;
    config.size = {0, 590};
    std::string error;
    EXPECT_EQ(Window::Create(config, &error), nullptr);
    EXPECT_NE(error.find("0x590"), std::string::npos) << error;
}

}  // namespace
}  // namespace st::render
