#pragma once
// Weapon: on each weapon pickup in the world and each weapon model in the player's weapon
// holder. A pickup's iWeaponNo names the holder's model to show; the held model's weaponType
// chooses the player's walking, running and shooting animations.
// RightWeapon (the weapon holder), RightHand and LeftHand (the hand bones of each character
// model) are markers found by their class.
#include "engine/core/behaviour.h"
#include "game/shared/player_enums.h"

namespace st::game {

class Weapon : public Behaviour {
    ST_COMPONENT(Weapon)
public:
    using WeaponType = game::WeaponType;

    int iWeaponNo = 0;
    WeaponType weaponType = WeaponType::None;

    void setWeapon() {}  // bound by scenes; nothing to do
    bool WantsFrameSteps() const override { return false; }
};

class RightWeapon : public Behaviour {
    ST_COMPONENT(RightWeapon)
public:
    bool WantsFrameSteps() const override { return false; }
};

class RightHand : public Behaviour {
    ST_COMPONENT(RightHand)
public:
    bool WantsFrameSteps() const override { return false; }
};

class LeftHand : public Behaviour {
    ST_COMPONENT(LeftHand)
public:
    bool WantsFrameSteps() const override { return false; }
};

}  // namespace st::game
