/*
 * Turns one RenderFrame into GL draw calls: shadow depth first, then the lit scene, then the UI
 * quads. Create checks the current context and hands out a renderer only after Init has built
 * every GL resource. Render groups the mesh instances into batches and uploads them before any
 * pass, because the shadow and scene passes both draw ranges of that upload. The passes add their
 * figures to stats_, which Render clears at the start and totals at the end.
 */
#include "engine/render/renderer.h"

#include <SDL.h>

#include <chrono>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/screenshot.h"
#include "engine/render/shaders.h"
#include "engine/render/shadow_fit.h"

namespace st::render {
namespace {

// Init writes this unit into the sampler uniform and DrawScenePass binds the depth map to it; the
// two must agree or the shader samples the wrong texture.
constexpr GLint kShadowUnit = 2;
// Counted over the renderer's lifetime, so an error that recurs in every frame cannot flood the
// log.
constexpr int kMaxGlErrorReports = 5;

// Warning keys below 2^32 are frame problems; image ids are offset above them.
constexpr std::uint64_t kWarnNoTarget = 1;
constexpr std::uint64_t kWarnUnknownMesh = 2;
// Image ids are 32-bit, so the sum cannot overflow or meet the small keys: image 5 gets key
// 4294967301.
constexpr std::uint64_t kWarnImageBase = 1ull << 32;

// Always returns false, so a failing check can report and leave in one statement; with a null
// error the text is dropped.
bool Fail(std::string* error, const std::string& what) {
    if (error != nullptr) *error = what;
    return false;
}

// Drives the caster test and the mesh draw loops; a kind left out here would be batched but never
// drawn.
constexpr MeshKind AllKinds[] = {MeshKind::Box,      MeshKind::Sphere, MeshKind::Capsule,
                                 MeshKind::Cylinder, MeshKind::Plane,  MeshKind::Quad};

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(const RendererConfig& config, std::string* error) {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        Fail(error, "no OpenGL context is current: create the Window first");
        return nullptr;
    }
    // The version comes as major * 10 + minor, so 3.3 is 33, and a result of 32 is reported as
    // 3.2.
    if (epoxy_gl_version() < 33) {
        Fail(error, "OpenGL 3.3 needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                        std::to_string(epoxy_gl_version() % 10));
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer());
    // On failure the unique_ptr destroys the half-built renderer while the context is still
    // current.
    if (!renderer->Init(config, error)) return nullptr;
    return renderer;
}

// Stops at the first step that fails, leaving the later members untouched.
bool Renderer::Init(const RendererConfig& config, std::string* error) {
    if (config.shadow_map_size < 16 || config.shadow_map_size > 8192) {
        return Fail(error, "shadow map size " + std::to_string(config.shadow_map_size) + " is outside 16..8192");
    }
    if (!lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment, error)) return false;
    if (!depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    // Locations stay fixed once a program is linked, so they are looked up once here and reused by
    // each frame.
    LitUniforms& u = lit_uniforms_;
    u.view_projection = lit_.Uniform("u_view_projection");
    u.view = lit_.Uniform("u_view");
    u.light_matrix = lit_.Uniform("u_light_matrix");
    u.to_light = lit_.Uniform("u_to_light");
    u.light_color = lit_.Uniform("u_light_color");
    u.ambient = lit_.Uniform("u_ambient");
    u.shadows = lit_.Uniform("u_shadows");
    u.shadow_texel = lit_.Uniform("u_shadow_texel");
    u.fog = lit_.Uniform("u_fog");
    u.fog_color = lit_.Uniform("u_fog_color");
    u.fog_range = lit_.Uniform("u_fog_range");
    // glUniform writes to the program in use. The sampler value is kept in the program, so setting
    // it once is enough.
    glUseProgram(lit_.id());
    glUniform1i(lit_.Uniform("u_shadow_map"), kShadowUnit);
    glUseProgram(0);
    depth_light_matrix_ = depth_.Uniform("u_light_matrix");

    if (!meshes_.Init(error)) return false;
    if (!shadow_map_.Init(config.shadow_map_size, error)) return false;
    if (!textures_.Init(error)) return false;
    if (!ui_.Init(error)) return false;
    // GL records errors instead of returning them, so one query here can cover the setup calls
    // above.
    const GLenum gl_error = glGetError();
    if (gl_error != GL_NO_ERROR) return Fail(error, "OpenGL error " + std::to_string(gl_error) + " while setting up");
    return true;
}

// insert reports true only for a new key. Later texts under the same key are dropped even if they
// differ, such as a second frame with another bad size.
void Renderer::WarnOnce(std::uint64_t key, const std::string& text) {
    if (warned_.insert(key).second) Log::Warning(text);
}

const FrameStats& Renderer::Render(const RenderFrame& frame) {
    const auto start = std::chrono::steady_clock::now();
    stats_ = {};
    // Stored before the size check, so ReadPixels uses the latest frame's size even when that
    // frame drew nothing.
    last_target_ = frame.target_size;
    if (frame.target_size.x <= 0 || frame.target_size.y <= 0) {
        WarnOnce(kWarnNoTarget, "render: frame has no target size (" + std::to_string(frame.target_size.x) + "x" +
                                    std::to_string(frame.target_size.y) + "); nothing drawn");
        return stats_;
    }

    // Computed even with shadows off, since the scene pass uploads it regardless; the batches get
    // a null pointer in that case.
    const glm::mat4 light_matrix = FitShadowMatrix(frame.camera, frame.light.direction, frame.light.shadow_distance,
                                                   shadow_map_.size());
    instance_batches_.Build(frame.meshes, frame.camera.projection * frame.camera.view,
                            frame.light.shadows ? &light_matrix : nullptr);
    if (instance_batches_.skipped() > 0) {
        WarnOnce(kWarnUnknownMesh, "render: " + std::to_string(instance_batches_.skipped()) +
                                       " mesh instances have an unknown mesh kind; they are not drawn");
    }
    // Counts drawable instances only: 10 meshes of which 2 have an unknown kind give 8.
    stats_.mesh_instances = static_cast<std::uint32_t>(frame.meshes.size()) - instance_batches_.skipped();
    meshes_.Upload(instance_batches_);

    bool any_casters = false;
    for (MeshKind kind : AllKinds) any_casters = any_casters || instance_batches_.Kind(kind).casters.count > 0;
    // Without casters in the light's box the map would be empty: skip the pass and the lookups.
    const bool shadows = frame.light.shadows && any_casters;
    if (shadows) DrawShadowPass(light_matrix);
    DrawScenePass(frame, light_matrix, shadows);
    DrawUiPass(frame);

    stats_.draw_calls = stats_.shadow.draw_calls + stats_.scene.draw_calls + stats_.ui.draw_calls;
    stats_.triangles = stats_.shadow.triangles + stats_.scene.triangles + stats_.ui.triangles;
    // Queried once per frame after all passes, so the message cannot tell which pass raised the
    // error.
    const GLenum gl_error = glGetError();
    if (gl_error != GL_NO_ERROR && gl_errors_reported_ < kMaxGlErrorReports) {
        ++gl_errors_reported_;
        Log::Error("render: OpenGL error " + std::to_string(gl_error) + " in a frame");
    }
    // CPU time up to here only; the GPU may still be working on the submitted commands.
    stats_.cpu_submit_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return stats_;
}

void Renderer::DrawShadowPass(const glm::mat4& light_matrix) {
    shadow_map_.BeginDepthPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Faces towards the light are the ones that cast; back faces would only double the work. A
    // one-sided plane or quad therefore casts when its front faces the light. The offset keeps
    // lit faces off their own depth.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The push away from the light is 1.5 times the face's depth slope plus 2 of the smallest
    // depth steps, so steeply slanted faces, which vary most within a texel, move furthest.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depth_.id());
    glUniformMatrix4fv(depth_light_matrix_, 1, GL_FALSE, glm::value_ptr(light_matrix));
    for (MeshKind kind : AllKinds) meshes_.Draw(kind, InstanceSet::Shadow, instance_batches_.Kind(kind).casters, stats_.shadow);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Polygon offset and the framebuffer binding are global state; left as they were, they would
    // carry over into the drawing that follows.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::DrawScenePass(const RenderFrame& frame, const glm::mat4& light_matrix, bool shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The viewport is not stored per framebuffer, so it has to be set again for the window after
    // rendering to the shadow map.
    glViewport(0, 0, frame.target_size.x, frame.target_size.y);
    glClearColor(frame.clear_color.r, frame.clear_color.g, frame.clear_color.b, frame.clear_color.a);
    // glClear obeys the depth mask; with writing off, the previous frame's depth would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Matches the counter-clockwise winding of the procedural meshes, so culling removes the faces
    // seen from inside.
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    const LitUniforms& u = lit_uniforms_;
    glUseProgram(lit_.id());
    const glm::mat4 view_projection = frame.camera.projection * frame.camera.view;
    glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
    glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(frame.camera.view));
    glUniformMatrix4fv(u.light_matrix, 1, GL_FALSE, glm::value_ptr(light_matrix));
    // A zero vector cannot be normalised and would put NaN into the lighting, so a near-zero
    // direction becomes straight down.
    const glm::vec3 direction = glm::length(frame.light.direction) > 1e-6f ? frame.light.direction : glm::vec3{0, -1, 0};
    // The uniform points from the surface to the light, hence the minus: a direction of (0, -2, 0)
    // gives (0, 1, 0).
    glUniform3fv(u.to_light, 1, glm::value_ptr(-glm::normalize(direction)));
    glUniform3fv(u.light_color, 1, glm::value_ptr(frame.light.color));
    glUniform3fv(u.ambient, 1, glm::value_ptr(frame.light.ambient));
    glUniform1i(u.shadows, shadows ? 1 : 0);
    // One shadow texel in texture coordinates, for example 1/2048 for a map of 2048 texels.
    const float texel = 1.0f / static_cast<float>(shadow_map_.size());
    glUniform2f(u.shadow_texel, texel, texel);
    const bool fog = frame.fog.end > frame.fog.start;
    glUniform1i(u.fog, fog ? 1 : 0);
    glUniform3f(u.fog_color, frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
    glUniform2f(u.fog_range, frame.fog.start, frame.fog.end);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_map_.texture());

    for (MeshKind kind : AllKinds) meshes_.Draw(kind, InstanceSet::Scene, instance_batches_.Kind(kind).opaque, stats_.scene);

    // Blended meshes after every opaque one; they test depth but do not write it.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 over 0.5 gives 0.75, and an
    // opaque background stays at 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (MeshKind kind : AllKinds) meshes_.Draw(kind, InstanceSet::Scene, instance_batches_.Kind(kind).blended, stats_.scene);
    // Depth writing goes back on here, as a later depth clear would otherwise have no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Unbinding acts on the active unit, so it has to come before the switch back to unit 0.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
}

// The callback lets the batch builder ask which images exist without knowing UiTextures. Missing
// ids come back in a list and are warned about once per id.
void Renderer::DrawUiPass(const RenderFrame& frame) {
    ui_batches_.Build(frame.ui, [this](ImageId id) { return textures_.HasImage(id); });
    for (ImageId id : ui_batches_.missing_images()) {
        WarnOnce(kWarnImageBase + id, "render: a UI quad names image " + std::to_string(id) +
                                           ", which does not exist; such quads are not drawn");
    }
    stats_.ui_quads = ui_batches_.quad_count();
    stats_.ui_quads_skipped = ui_batches_.skipped();
    ui_.Draw(ui_batches_, textures_, frame.target_size, stats_.ui);
}

Image Renderer::ReadPixels() const { return ReadBackBuffer(last_target_); }

}  // namespace st::render
