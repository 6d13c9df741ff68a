#pragma once
// How the player rides each kind of vehicle: as a passenger hung under a bus or tram at walking
// speed under the walking camera, or as the driver of a bike or car, which is hung under the
// player, at the ride's own speed under its own camera. A helicopter cannot be ridden.
#include <cstdint>
#include <optional>

#include "game/shared/vehicle_enums.h"

namespace st::game {

enum class RideSpeed : std::uint8_t { Walk, Bike, Car };
enum class RideCamera : std::uint8_t { Main, Bike, Car };

struct RideRule {
    bool passenger;  // the player hangs under the vehicle; else the vehicle under the player
    RideSpeed speed;
    RideCamera camera;
};

// The rule of a kind, or nothing for a kind that cannot be ridden.
std::optional<RideRule> RideFor(VehicleType kind);

}  // namespace st::game
