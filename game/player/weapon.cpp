/*
 * Binds the weapon's fields and operation for scenes, and registers the three markers, which have
 * nothing to bind.
 */
#include "game/player/weapon.h"

#include "engine/scene/registry.h"

namespace st::game {

ST_REGISTER(Weapon) {
    c.Field("iWeaponNo", &Weapon::iWeaponNo);
    c.Field("weaponType", &Weapon::weaponType);
    c.Op("setWeapon", &Weapon::setWeapon);
}
ST_REGISTER(RightWeapon) {}
ST_REGISTER(RightHand) {}
ST_REGISTER(LeftHand) {}

}  // namespace st::game
