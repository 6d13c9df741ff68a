/*
 * Rejects scancodes outside SDL's table before asking for a name, then copies that name without
 * its spaces: "Left Shift" becomes "LeftShift".
 */
#include "engine/render/key_names.h"

#include <SDL.h>

namespace st::render {

std::string KeyNameFromScancode(int scancode) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return {};
    const char* sdl_name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    std::string name;
    for (const char* c = sdl_name; c != nullptr && *c != '\0'; ++c) {
        if (*c != ' ') name.push_back(*c);
    }
    return name;
}

}  // namespace st::render
