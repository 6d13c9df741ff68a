#pragma once
// What the UI draws in one frame, as plain data for the renderer: UiSystem::BuildDrawList
// fills it after laying everything out.
//
// Every quad is a rectangle in its space with (x, y) its top-left corner and y pointing down:
// - screen quads: screen pixels, origin at the top left of the screen;
// - world-canvas quads: canvas reference units, origin at the canvas object's pivot; the
//   canvas's `world` matrix takes them into the world (it holds the y flip, the canvas's
//   worldUnitsPerPixel and the object's transform).
// Quads are listed back to front; draw them in order, blended, without depth writes.
// Texture coordinates: (u0, v0) belongs to the quad's top-left corner, v grows downward, as
// the rows of a glyph atlas page (GlyphAtlas, row 0 first) and of an image file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace st {

enum class UiTextureKind : std::uint8_t {
    None,        // a solid rectangle of the quad's colour
    GlyphAtlas,  // coverage from glyph atlas page `atlas_page` (one byte per pixel) times colour
    Image,       // the picture named images[image] times colour
};

struct UiDrawQuad {
    float x = 0, y = 0, width = 0, height = 0;
    Color color{1, 1, 1, 1};
    UiTextureKind texture = UiTextureKind::None;
    std::uint16_t atlas_page = 0;  // GlyphAtlas
    std::uint32_t image = 0;       // Image: index into UiDrawList::images
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct UiWorldCanvasDraw {
    Mat4 world{1.0f};          // canvas units (y down) to world: object_world * canvas_to_object
    Mat4 object_world{1.0f};   // the canvas object's world transform
    Mat4 canvas_to_object{1.0f};  // scale by worldUnitsPerPixel with the y flip
    Vec3 origin{0, 0, 0};      // the canvas object's world position
    bool face_camera = true;   // turn the canvas toward the camera (keep its position and scale)
    int sorting_order = 0;
    std::vector<UiDrawQuad> quads;  // back to front
};

struct UiDrawList {
    Vec2 screen_size{0, 0};               // pixels, as the UiSystem's screen size
    std::vector<UiDrawQuad> screen;       // all screen-space canvases, back to front
    std::vector<UiWorldCanvasDraw> world; // world-space canvases, by sorting order
    std::vector<std::string> images;      // picture names that Image quads index
    std::uint64_t atlas_generation = 0;   // of the glyph atlas the glyph quads refer to

    void Clear() {
        screen.clear();
        world.clear();
        images.clear();
    }
};

}  // namespace st
