#pragma once
// Reading the rendered frame back and saving it as PNG.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/image.h"

namespace st::render {

// The back buffer of the current context: call after Renderer::Render and before
// Window::SwapBuffers. Alpha is forced to 255 (the window's alpha channel means nothing).
Image ReadBackBuffer(glm::ivec2 size);

// False with *error naming the file when the picture is empty or the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error);

}  // namespace st::render
