/*
 * Holds the GLSL text for three programs: lit meshes, the depth-only shadow pass and the UI. The
 * depth pass and the lit pass share the position and model attributes and u_light_matrix, which
 * must hold the same values in both for shadows to line up.
 */
#include "engine/render/shaders.h"

namespace st::render::shaders {

// The cofactor matrix equals the determinant times the inverse transpose, so a mirrored model
// would flip its normals; handedness turns them back. Scaling by (2, 1, 1) gives the cofactor
// diagonal (1, 2, 2), and the normal (1, 1, 0) becomes (1, 2, 0), still perpendicular to the
// stretched surface. The fragment shader normalises the length.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in vec4 i_color;
uniform mat4 u_view_projection;
uniform mat4 u_view;
uniform mat4 u_light_matrix;
out vec3 v_normal;
out vec4 v_color;
out vec4 v_light_position;
out vec3 v_view_position;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    // Cofactor matrix: the inverse transpose up to a scale, right under non-uniform scaling.
    mat3 m = mat3(i_model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    v_normal = handedness * (cofactor * a_normal);
    v_color = i_color;
    v_light_position = u_light_matrix * world;
    v_view_position = (u_view * world).xyz;
    gl_Position = u_view_projection * world;
}
)";

// Lit averages nine comparisons around the point, and points beyond the map count as lit. The
// depth bias grows from 0.0006 facing the light to 0.0030 at grazing angles, where a surface
// shadows itself most easily. Fog blends linearly: with a range of (10, 50), a distance of 30
// gives 0.5. The two ends must differ, since their difference is the divisor.
const char* const kLitFragment = R"(#version 330 core
in vec3 v_normal;
in vec4 v_color;
in vec4 v_light_position;
in vec3 v_view_position;  // interpolated, not its length: large faces would fog wrongly
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform bool u_shadows;
uniform sampler2DShadow u_shadow_map;
uniform vec2 u_shadow_texel;
uniform bool u_fog;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
out vec4 o_color;

float Lit(float n_dot_l) {
    if (!u_shadows) return 1.0;
    vec3 p = v_light_position.xyz / v_light_position.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = mix(0.0030, 0.0006, n_dot_l);
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(u_shadow_map, vec3(p.xy + vec2(x, y) * u_shadow_texel, p.z - bias));
        }
    }
    return sum / 9.0;
}

void main() {
    vec3 n = normalize(v_normal);
    float n_dot_l = max(dot(n, u_to_light), 0.0);
    float lit = n_dot_l > 0.0 ? Lit(n_dot_l) : 0.0;
    vec3 color = v_color.rgb * (u_ambient + u_light_color * n_dot_l * lit);
    if (u_fog) {
        float f = clamp((length(v_view_position) - u_fog_range.x) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0);
        color = mix(color, u_fog_color, f);
    }
    o_color = vec4(color, v_color.a);
}
)";

// Transforms positions as kLitVertex does for v_light_position, so stored and compared depths
// agree.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 2) in mat4 i_model;
uniform mat4 u_light_matrix;
void main() {
    gl_Position = u_light_matrix * (i_model * vec4(a_position, 1.0));
}
)";

// Empty because the rasteriser writes depth by itself.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Maps pixels with y down to clip space with y up: on a target 800 wide, x = 200 becomes -0.5, and
// y = 0 becomes 1. Adding 0.5 before the cast rounds the float mode to the nearest integer.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;
layout(location = 4) in float a_depth;
uniform vec2 u_target_size;
out vec2 v_uv;
out vec4 v_color;
flat out int v_mode;
void main() {
    vec2 ndc = vec2(a_position.x / u_target_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_target_size.y * 2.0);
    gl_Position = vec4(ndc, a_depth * 2.0 - 1.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_mode = int(a_mode + 0.5);
}
)";

// Mode 1 takes coverage from the atlas's red channel, mode 2 tints the image, and other values
// draw the plain colour.
const char* const kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
flat in int v_mode;
uniform sampler2D u_glyph_atlas;
uniform sampler2D u_image;
out vec4 o_color;
void main() {
    if (v_mode == 1) {
        o_color = vec4(v_color.rgb, v_color.a * texture(u_glyph_atlas, v_uv).r);
    } else if (v_mode == 2) {
        o_color = v_color * texture(u_image, v_uv);
    } else {
        o_color = v_color;
    }
}
)";

}  // namespace st::render::shaders
