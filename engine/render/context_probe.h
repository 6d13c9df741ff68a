#pragma once
// Can this process open a window with an OpenGL 3.3 core context? Headless runs and tests ask
// before they try to render. Never crashes: no display, no driver and old GL are all reported.
#include <string>

namespace st::render {

struct ContextProbe {
    bool ok = false;
    std::string error;        // why not, when !ok
    std::string video_driver;  // SDL's, e.g. "x11"
    std::string renderer;      // GL_RENDERER
    std::string version;       // GL_VERSION
};

ContextProbe ProbeGlContext();

}  // namespace st::render
