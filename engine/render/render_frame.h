#pragma once
// The renderer's whole input for one frame: plain data, no scene objects. The caller (the scene
// layer, the UI layer, the pose generator) fills one RenderFrame per frame and hands it over.
//
// Coordinate conventions
// - World space is right-handed, +Y up; matrices are glm (column-major, column vectors).
// - Screen space for UI quads, pointer events and read-back images is the drawable in physical
//   pixels, origin at the top-left corner, +Y down.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace st::render {

// Linear RGBA, each channel 0..1. Scene meshes with alpha < 1 are drawn blended after the opaque
// ones (unsorted); UI colours multiply the quad's texture.
using Color = glm::vec4;

// Unit-sized procedural meshes, centred on the origin; the model matrix scales them.
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   height 2 along Y, radius 0.5
//   Cylinder  height 2 along Y, radius 0.5
//   Plane     1 x 1 in XZ, facing +Y (one-sided)
//   Quad      1 x 1 in XY, facing +Z (one-sided)
enum class MeshKind : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };
inline constexpr int kMeshKindCount = 6;

struct MeshInstance {
    MeshKind mesh = MeshKind::Box;
    glm::mat4 model{1.0f};
    Color color{1.0f};
    bool cast_shadows = true;
};

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
};

struct DirectionalLight {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels; need not be unit length
    glm::vec3 color{1.0f};
    glm::vec3 ambient{0.35f};
    bool shadows = true;
    float shadow_distance = 60.0f;  // shadows cover the view from the camera up to this depth
};

struct Fog {
    Color color{0.7f, 0.8f, 0.9f, 1.0f};
    float start = 0.0f;  // view distance where fog begins
    float end = 0.0f;    // distance of full fog; end <= start means no fog
};

// What a UI quad samples. Glyph quads read coverage from the single-channel glyph atlas; image
// quads read an RGBA image registered with Renderer::CreateImage.
enum class UiTexture : std::uint8_t { None, GlyphAtlas, Image };

using ImageId = std::uint32_t;
inline constexpr ImageId kNoImage = 0;

struct PixelRect {
    float x = 0.0f;  // left, pixels
    float y = 0.0f;  // top, pixels
    float width = 0.0f;
    float height = 0.0f;
};

// Normalised texture coordinates; v = 0 is the first (top) row of the bitmap.
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

struct UiQuad {
    PixelRect rect;
    Color color{1.0f};
    UiTexture texture = UiTexture::None;
    ImageId image = kNoImage;  // for UiTexture::Image
    UvRect uv;
    // Window depth, 0 at the camera's near plane to 1 at its far plane: scene meshes nearer
    // than this hide the quad (name plates behind a wall). 0, the default, is over everything.
    float depth = 0.0f;
};

struct RenderFrame {
    glm::ivec2 target_size{0, 0};  // drawable size in pixels (Window::DrawableSize)
    CameraView camera;
    Color clear_color{0.55f, 0.70f, 0.90f, 1.0f};
    Fog fog;
    DirectionalLight light;
    std::vector<MeshInstance> meshes;
    std::vector<UiQuad> ui;  // drawn in order, on top of the scene (unless given a depth)
};

}  // namespace st::render
