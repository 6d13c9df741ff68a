/*
 * Registers the three behaviours for scenes; only the character number is a scene field.
 */
#include "game/player/character.h"

#include "engine/scene/registry.h"

namespace st::game {

ST_REGISTER(Character) { c.Field("iCharacterNo", &Character::iCharacterNo); }
ST_REGISTER(CharacterModel) {}
ST_REGISTER(SwitchWear) {}

}  // namespace st::game
