/*
 * Registers the component's points and height under their field names and adds no behaviour.
 */
#include "game/director/walkable_area_cleaner.h"

#include "engine/scene/registry.h"

namespace st::game {

ST_REGISTER(WalkableAreaCleaner) {
    c.Field("m_WalkablePoint", &WalkableAreaCleaner::m_WalkablePoint);
    c.Field("m_Height", &WalkableAreaCleaner::m_Height);
}

}  // namespace st::game
