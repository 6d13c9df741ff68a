#pragma once
// CharacterRenderer: a procedural person or four-legged animal built from primitives, posed
// every frame from the Animator on its object (or, failing that, the first active one below
// it): its state, phase and cross-fade. The rig is the Animator's `rig` unless `rig` names one;
// without an Animator the model stands in its rig's idle pose. Parts take the model's colours
// by slot (engine/anim/pose_part.h); the model's origin is between its feet.
#include <cstdint>
#include <span>

#include "engine/anim/animator.h"
#include "engine/anim/pose_part.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/scene/render_list.h"
#include "engine/scene/enum_names.h"

namespace st {

enum class CharacterRig : std::int32_t { FromAnimator = 0, Humanoid = 1, Quadruped = 2 };
std::span<const EnumName> StEnumNames(CharacterRig);

class CharacterRenderer : public Component {
    ST_COMPONENT(CharacterRenderer)
public:
    Color skinColor{1.0f, 0.86f, 0.74f, 1.0f};  // quadrupeds: the fur
    Color hairColor{0.12f, 0.1f, 0.09f, 1.0f};  // quadrupeds: ears and tail
    Color topColor{0.93f, 0.93f, 0.95f, 1.0f};
    Color bottomColor{0.16f, 0.19f, 0.32f, 1.0f};
    Color shoesColor{0.24f, 0.15f, 0.1f, 1.0f};
    Color accentColor{0.72f, 0.1f, 0.16f, 1.0f};  // tie, held props; quadrupeds: the nose
    CharacterRig rig = CharacterRig::FromAnimator;
    float scale = 1.0f;       // uniform, about the feet
    Vec3 offset{0, 0, 0};     // object-local
    bool castShadows = true;

    // The Animator that poses the model, or nullptr.
    const Animator* FindAnimator() const;
    // The rig drawn with that animator (AnimRig::None draws nothing).
    AnimRig UsedRig(const Animator* animator) const;
    Color SlotColor(ColorSlot slot) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSlot slot_;
};

}  // namespace st
