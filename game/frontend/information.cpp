#include "game/frontend/information.h"

#include "engine/scene/registry.h"

namespace st::game {

// The number is class-wide: it is not a field of the objects, so the registry has none.
ST_REGISTER(Information) {}

}  // namespace st::game
