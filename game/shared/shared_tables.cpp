// Numbering constants shared by the player and the scene data, as registered tables.
#include "engine/scene/registry.h"
#include "game/shared/player_enums.h"

namespace st::game {

// The clothes-kind numbers of SwitchCharacterCloth and the changing places.
ST_REGISTER_TABLE(Clothes, "clothes") {
    Json kinds = Json::object();
    for (const EnumEntry& e : kClothKindNames) kinds[e.name] = e.value;
    return kinds;
}

}  // namespace st::game
