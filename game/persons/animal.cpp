/*
 * Registers Animal with an empty body, as it has no fields.
 */
#include "game/persons/animal.h"

#include "engine/scene/registry.h"

namespace st::game {

ST_REGISTER(Animal) {}

}  // namespace st::game
