#pragma once
// Turning a posed procedural character into mesh instances for the renderer.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/anim/pose_part.h"
#include "engine/core/math.h"
#include "engine/render/render_frame.h"

namespace st {

class CharacterRenderer;

// The renderer's mesh for a pose primitive, and the model matrix of that mesh for a part
// placed in a model whose origin sits at `model_world` (engine space).
render::MeshKind MeshKindOf(PrimitiveKind kind);
glm::mat4 PartModelMatrix(const glm::mat4& render_model, const PosePart& part);

// Poses the model from its Animator now and appends one instance per part. Returns how many.
std::size_t AppendCharacterInstances(const CharacterRenderer& model, std::vector<render::MeshInstance>& out);

// The model's placement in the engine world: object world * offset * scale.
Mat4 CharacterWorldMatrix(const CharacterRenderer& model);

}  // namespace st
