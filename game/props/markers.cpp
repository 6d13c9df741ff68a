/*
 * Registers the marker classes with empty bodies, as they have no fields.
 */
#include "game/props/markers.h"

#include "engine/scene/registry.h"

namespace st::game {

ST_REGISTER(SoundManager) {}
ST_REGISTER(VendingMachine) {}
ST_REGISTER(BulkChange) {}
ST_REGISTER(ScoreBoardScore) {}

}  // namespace st::game
