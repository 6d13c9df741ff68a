#pragma once
// GLSL 3.30 sources of the renderer's programs. Attribute locations are fixed here and in the
// vertex layouts of MeshPass and UiPass.
namespace st::render::shaders {

// Mesh vertices and their per-instance attributes.
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kInstanceModel = 2;  // mat4: locations 2..5
inline constexpr unsigned kInstanceColor = 6;

// UI vertices.
inline constexpr unsigned kUiPosition = 0;
inline constexpr unsigned kUiUv = 1;
inline constexpr unsigned kUiColor = 2;
inline constexpr unsigned kUiMode = 3;
inline constexpr unsigned kUiDepth = 4;

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace st::render::shaders
