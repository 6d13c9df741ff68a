/*
 * Registers the two subway positions as named fields of the component.
 */
#include "game/persons/place_manager.h"

#include "engine/scene/registry.h"

namespace st::game {

ST_REGISTER(PlaceManager) {
    c.Field("subway0", &PlaceManager::subway0);
    c.Field("subway1", &PlaceManager::subway1);
}

}  // namespace st::game
