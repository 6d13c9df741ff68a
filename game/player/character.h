#pragma once
// The behaviours on the player's character models: Character carries the model's character
// number (the clothes switch shows the model with the wanted number); CharacterModel and
// SwitchWear are markers that scenes place on model parts.
#include "engine/core/behaviour.h"
#include "game/shared/character_link.h"

namespace st::game {

class Character : public Behaviour, public CharacterLink {
    ST_COMPONENT(Character)
public:
    int iCharacterNo = 0;
    bool WantsFrameSteps() const override { return false; }
    int CharacterNo() const override { return iCharacterNo; }
    GameObject& Object() const override { return gameObject(); }
};

class CharacterModel : public Behaviour {
    ST_COMPONENT(CharacterModel)
public:
    bool WantsFrameSteps() const override { return false; }
};

class SwitchWear : public Behaviour {
    ST_COMPONENT(SwitchWear)
public:
    bool WantsFrameSteps() const override { return false; }
};

}  // namespace st::game
