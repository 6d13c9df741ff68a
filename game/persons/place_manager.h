#pragma once
// PlaceManager: two subway positions the town keeps beside its seat tables. Nothing reads them.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/persons/tables/place_info_defaults.h"

namespace st::game {

class PlaceManager : public Behaviour {
    ST_COMPONENT(PlaceManager)
public:
    bool WantsFrameSteps() const override { return false; }  // data only

    Vec3 subway0 = place_manager_defaults::subway0;
    Vec3 subway1 = place_manager_defaults::subway1;
};

}  // namespace st::game
