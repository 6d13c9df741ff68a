/*
 * Poses a character and appends one coloured mesh instance per body part to the caller's list.
 * AppendCharacterInstances picks the rig, evaluates the pose into a fixed array on the stack, then
 * combines each part's matrix with the character's placement, converted once to render space.
 */
#include "engine/render/scene/character_instances.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/humanoid_pose.h"
#include "engine/anim/quadruped_pose.h"
#include "engine/core/game_object.h"
#include "engine/render/scene/character_renderer.h"
#include "engine/render/scene/render_space.h"

namespace st {
namespace {

// The larger of the two limits, so one array serves either rig.
constexpr std::size_t kMaxParts = kHumanoidMaxParts > kQuadrupedMaxParts ? kHumanoidMaxParts : kQuadrupedMaxParts;

render::Color ToRender(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

render::MeshKind MeshKindOf(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Box: return render::MeshKind::Box;
        case PrimitiveKind::Sphere: return render::MeshKind::Sphere;
        case PrimitiveKind::Capsule: return render::MeshKind::Capsule;
        case PrimitiveKind::Cylinder: return render::MeshKind::Cylinder;
    }
    // Reached only by a value outside the enum, which is drawn as a box.
    return render::MeshKind::Box;
}

glm::mat4 PartModelMatrix(const glm::mat4& render_model, const PosePart& part) {
    // Column 1 is the mesh's own Y axis, so halving it shortens the part along its length and
    // leaves radius and position alone.
    glm::mat4 m = render_model * part.local_to_model;
    // Pose capsules and cylinders are 1 tall; the renderer's are 2 tall.
    if (part.kind == PrimitiveKind::Capsule || part.kind == PrimitiveKind::Cylinder) m[1] *= 0.5f;
    return m;
}

Mat4 CharacterWorldMatrix(const CharacterRenderer& model) {
    const float s = std::isfinite(model.scale) ? model.scale : 1.0f;
    // The scale applies before the offset, so the offset is not scaled: with offset y 1 and scale
    // 2, a point at height 1 lands at 3.
    return glm::scale(glm::translate(model.transform().WorldMatrix(), model.offset), Vec3(s));
}

std::size_t AppendCharacterInstances(const CharacterRenderer& model, std::vector<render::MeshInstance>& out) {
    const Animator* animator = model.FindAnimator();
    const AnimRig rig = model.UsedRig(animator);
    if (rig == AnimRig::None) return 0;
    const bool humanoid = rig == AnimRig::Humanoid;
    // Without an Animator the character still appears, held in its rig's idle pose.
    const AnimPoseInput input = animator != nullptr ? animator->PoseInput()
                                                    : SingleStatePose(humanoid ? "Idle" : "A_idle", 0.0f);
    std::array<PosePart, kMaxParts> parts;
    const std::size_t count = humanoid ? EvaluateHumanoidPose(input, parts) : EvaluateQuadrupedPose(input, parts);

    const glm::mat4 render_model = render_space::ModelMatrix(CharacterWorldMatrix(model));
    // Only the first count entries were filled by the pose; instances go after whatever the list
    // already holds.
    for (std::size_t i = 0; i < count; ++i) {
        render::MeshInstance instance;
        instance.mesh = MeshKindOf(parts[i].kind);
        instance.model = PartModelMatrix(render_model, parts[i]);
        instance.color = ToRender(model.SlotColor(parts[i].slot));
        instance.cast_shadows = model.castShadows;
        out.push_back(instance);
    }
    return count;
}

}  // namespace st
