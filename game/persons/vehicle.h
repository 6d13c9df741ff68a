#pragma once
// Vehicle: a bike, car, bus, tram or helicopter of the town (tagged "Vehicle", with a trigger
// volume the player's sensor finds). With automatic operation it drives its closed route of
// stops by itself, waiting at each stop; the player boards it from the player's side, through
// VehicleLink.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_agent.h"
#include "game/shared/vehicle_enums.h"
#include "game/shared/vehicle_link.h"

namespace st::game {

class Vehicle : public Behaviour, public VehicleLink {
    ST_COMPONENT(Vehicle)
public:
    using VehicleType = game::VehicleType;
    using State = vehicle::State;  // declared for the data; nothing uses it

    bool isAbleRide = false;
    bool isAutomaticOperation = false;
    List<Vec3> positionList;       // the stops, in driving order; the route closes to stop 0
    List<Vec3> positionRangeList;  // one per stop; copied on arrival, read by nothing else
    List<float> stoptimeList;      // entry k: seconds to wait before setting off toward stop k
    float timeCount = 0;           // seconds still to wait; negative while driving
    float currentStopTime = 0;
    int iNextPosition = 0;
    Vec3 nextPosition{0, 0, 0};
    Vec3 nextPositionRange{0, 0, 0};
    int iCapacity = 1;
    VehicleType vehicleType = VehicleType::Bike;
    Ref<NavAgent> agent;
    List<Vec3> seatList;       // seat offsets from the vehicle's position; entry 0 for boarding
    List<Vec3> seatAngleList;

    void Start() override;
    void Update() override;

    float speedFactor() const { return fSpeed; }

    // What the boarding player reads.
    VehicleType Kind() const override { return vehicleType; }
    std::optional<VehicleSeat> FirstSeat() const override;
    GameObject& Object() const override { return gameObject(); }
    bool IsAbleRide() const override { return isAbleRide; }

private:
    // Whether the route can be driven; a broken one is reported once and the vehicle stays.
    bool RouteUsable();

    float fSpeed = 4;
    bool routeReported_ = false;
};

}  // namespace st::game
