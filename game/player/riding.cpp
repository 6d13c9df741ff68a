/*
 * Turns a vehicle kind into its riding rule, with bus and tram sharing one; callers must test the
 * optional, since a helicopter yields nullopt.
 */
#include "game/player/riding.h"

namespace st::game {

std::optional<RideRule> RideFor(VehicleType kind) {
    switch (kind) {
        case VehicleType::Bus:
        case VehicleType::Tram: return RideRule{true, RideSpeed::Walk, RideCamera::Main};
        case VehicleType::Bike: return RideRule{false, RideSpeed::Bike, RideCamera::Bike};
        case VehicleType::Car: return RideRule{false, RideSpeed::Car, RideCamera::Car};
        case VehicleType::Helicopter: break;
    }
    return std::nullopt;
}

}  // namespace st::game
