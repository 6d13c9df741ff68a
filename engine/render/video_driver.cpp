/*
 * Tells SDL video drivers that show windows from those that do not, and words the error for a
 * missing display from the environment.
 */
#include "engine/render/video_driver.h"

#include <cstdlib>

namespace st::render {

bool DriverShowsWindows(std::string_view driver) {
    return !driver.empty() && driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

// An unset variable and one set to nothing both come back as an empty string.
std::string RequestedVideoDriver() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked != nullptr ? asked : "";
}

std::string NoScreenReason(std::string_view driver) {
    // A variable that exists but is empty counts as not set, so the message does not blame a
    // server nobody named.
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    std::string reason = "no display to show the window on (";
    reason += set("DISPLAY") ? "DISPLAY is set but its server did not answer" : "DISPLAY is not set";
    reason += set("WAYLAND_DISPLAY") ? ", WAYLAND_DISPLAY is set but did not answer" : ", WAYLAND_DISPLAY is not set";
    reason += ", and no console screen could be driven; SDL offered only its '";
    reason += driver.empty() ? std::string("none") : std::string(driver);
    reason += "' video driver, which shows nothing)";
    return reason;
}

}  // namespace st::render
