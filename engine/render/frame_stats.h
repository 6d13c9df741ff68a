#pragma once
// What one Renderer::Render call submitted: the figures a development overlay shows.
#include <cstdint>

namespace st::render {

struct PassStats {
    std::uint32_t draw_calls = 0;
    std::uint32_t instances = 0;  // mesh instances drawn (after culling), or UI quads
    std::uint64_t triangles = 0;
};

struct FrameStats {
    PassStats shadow;  // depth pass of the directional light
    PassStats scene;   // lit meshes, opaque and blended
    PassStats ui;
    std::uint32_t draw_calls = 0;  // sum of the passes
    std::uint64_t triangles = 0;   // sum of the passes
    std::uint32_t mesh_instances = 0;  // in the frame, before culling
    std::uint32_t ui_quads = 0;
    std::uint32_t ui_quads_skipped = 0;  // quads naming an image that does not exist
    double cpu_submit_ms = 0.0;          // CPU time of Render(): batching, uploads, GL calls
};

}  // namespace st::render
