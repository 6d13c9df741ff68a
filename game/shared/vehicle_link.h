#pragma once
// What the player sees of a vehicle when boarding: its kind, its first seat and its object
// (which the player re-parents). Vehicle implements it; the player's vehicle sensor finds it on
// the object tagged "Vehicle".
#include <optional>

#include "engine/core/interface.h"
#include "engine/core/math.h"
#include "game/shared/vehicle_enums.h"

namespace st {
class GameObject;
}

namespace st::game {

struct VehicleSeat {
    Vec3 offset{0, 0, 0};  // from the vehicle's position, along the world axes
    Vec3 angles{0, 0, 0};  // degrees; zero when the vehicle lists no angle for it
};

class VehicleLink : public Interface {
public:
    static constexpr const char* StaticTypeName() { return "VehicleLink"; }

    virtual VehicleType Kind() const = 0;  // vehicleType
    // The boarding seat (entry 0 of the seat lists); none for a vehicle without seats.
    virtual std::optional<VehicleSeat> FirstSeat() const = 0;
    virtual GameObject& Object() const = 0;
    // Whether the vehicle says it can be boarded now (isAbleRide); boarding does not ask.
    virtual bool IsAbleRide() const = 0;
};

}  // namespace st::game
