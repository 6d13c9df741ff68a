#pragma once
// Animal: marks an animal object of the town. It has no fields and does nothing; other code
// and the scene data recognise animal objects by it.
#include "engine/core/behaviour.h"

namespace st::game {

class Animal : public Behaviour {
    ST_COMPONENT(Animal)
};

}  // namespace st::game
