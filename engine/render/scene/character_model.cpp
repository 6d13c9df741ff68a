/*
 * Holds the look of a procedural character and answers what drawing needs to know: which Animator
 * poses it, which rig applies and which colour a slot has. Enabling adds the component to its
 * RenderWorld's character list and disabling removes it through the same slot_.
 */
#include "engine/render/scene/character_model.h"

#include "engine/core/game_object.h"
#include "engine/render/scene/render_world.h"
#include "engine/scene/registry.h"

namespace st {

constexpr EnumName kCharacterRigNames[] = {{0, "FromAnimator"}, {1, "Humanoid"}, {2, "Quadruped"}};
std::span<const EnumName> StEnumNames(CharacterRig) { return kCharacterRigNames; }

// An Animator on the object itself wins over one further down; the result is null when neither
// exists.
const Animator* CharacterModel::FindAnimator() const {
    if (const Animator* own = gameObject().GetComponent<Animator>()) return own;
    return gameObject().GetComponentInChildren<Animator>();
}

// An explicit rig overrides the Animator's. FromAnimator copies the Animator's rig, which may be
// None, and falls back to Humanoid without one.
AnimRig CharacterModel::UsedRig(const Animator* animator) const {
    switch (rig) {
        case CharacterRig::Humanoid: return AnimRig::Humanoid;
        case CharacterRig::Quadruped: return AnimRig::Quadruped;
        case CharacterRig::FromAnimator: break;
    }
    return animator != nullptr ? animator->rig : AnimRig::Humanoid;
}

Color CharacterModel::SlotColor(ColorSlot slot) const {
    switch (slot) {
        case ColorSlot::Skin: return skinColor;
        case ColorSlot::Hair: return hairColor;
        case ColorSlot::Top: return topColor;
        case ColorSlot::Bottom: return bottomColor;
        case ColorSlot::Shoes: return shoesColor;
        case ColorSlot::Accent: return accentColor;
    }
    // A slot value outside the enum gets the skin colour.
    return skinColor;
}

void CharacterModel::OnEnable() {
    if (RenderWorld* world = RenderWorld::For(*this)) world->characters().Add(*this, slot_);
}

void CharacterModel::OnDisable() {
    // For returns a pointer that can be null, so a component without a world skips the removal.
    if (RenderWorld* world = RenderWorld::For(*this)) world->characters().Remove(slot_);
}

ST_REGISTER(CharacterModel) {
    c.Field("skinColor", &CharacterModel::skinColor);
    c.Field("hairColor", &CharacterModel::hairColor);
    c.Field("topColor", &CharacterModel::topColor);
    c.Field("bottomColor", &CharacterModel::bottomColor);
    c.Field("shoesColor", &CharacterModel::shoesColor);
    c.Field("accentColor", &CharacterModel::accentColor);
    c.Field("rig", &CharacterModel::rig);
    c.Field("scale", &CharacterModel::scale);
    c.Field("offset", &CharacterModel::offset);
    c.Field("castShadows", &CharacterModel::castShadows);
}

}  // namespace st
