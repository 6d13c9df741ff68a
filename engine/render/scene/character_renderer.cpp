/*
 * Enters an enabled character into its engine's RenderWorld and settles how it is drawn: by which
 * animator, with which rig and in which colours. The component stays listed from OnEnable to
 * OnDisable, with slot_ holding its place; when the scene has no engine, both calls do nothing.
 * The result of FindAnimator can go straight to UsedRig, which accepts null.
 */
#include "engine/render/scene/character_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/scene/render_world.h"
#include "engine/scene/registry.h"

namespace st {

constexpr EnumName kCharacterRigNames[] = {{0, "FromAnimator"}, {1, "Humanoid"}, {2, "Quadruped"}};
std::span<const EnumName> StEnumNames(CharacterRig) { return kCharacterRigNames; }

const Animator* CharacterRenderer::FindAnimator() const {
    // An Animator on the object itself wins; the objects below are searched only without one, and
    // that result may still be null.
    if (const Animator* own = gameObject().GetComponent<Animator>()) return own;
    return gameObject().GetComponentInChildren<Animator>();
}

AnimRig CharacterRenderer::UsedRig(const Animator* animator) const {
    switch (rig) {
        case CharacterRig::Humanoid: return AnimRig::Humanoid;
        case CharacterRig::Quadruped: return AnimRig::Quadruped;
        // Falls out to the animator's own rig below. A named rig overrides it: Quadruped with a
        // Humanoid animator still gives AnimRig::Quadruped.
        case CharacterRig::FromAnimator: break;
    }
    return animator != nullptr ? animator->rig : AnimRig::Humanoid;
}

Color CharacterRenderer::SlotColor(ColorSlot slot) const {
    switch (slot) {
        case ColorSlot::Skin: return skinColor;
        case ColorSlot::Hair: return hairColor;
        case ColorSlot::Top: return topColor;
        case ColorSlot::Bottom: return bottomColor;
        case ColorSlot::Shoes: return shoesColor;
        case ColorSlot::Accent: return accentColor;
    }
    // Reached only by a value outside the cases above, which then gets the skin colour.
    return skinColor;
}

void CharacterRenderer::OnEnable() {
    if (RenderWorld* world = RenderWorld::For(*this)) world->characters().Add(*this, slot_);
}

void CharacterRenderer::OnDisable() {
    if (RenderWorld* world = RenderWorld::For(*this)) world->characters().Remove(slot_);
}

ST_REGISTER(CharacterRenderer) {
    c.Field("skinColor", &CharacterRenderer::skinColor);
    c.Field("hairColor", &CharacterRenderer::hairColor);
    c.Field("topColor", &CharacterRenderer::topColor);
    c.Field("bottomColor", &CharacterRenderer::bottomColor);
    c.Field("shoesColor", &CharacterRenderer::shoesColor);
    c.Field("accentColor", &CharacterRenderer::accentColor);
    c.Field("rig", &CharacterRenderer::rig);
    c.Field("scale", &CharacterRenderer::scale);
    c.Field("offset", &CharacterRenderer::offset);
    c.Field("castShadows", &CharacterRenderer::castShadows);
}

}  // namespace st
