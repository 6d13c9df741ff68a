/*
 * Drives a vehicle round a closed list of stops and offers its first seat to a boarding player.
 * Start aims at stop 0 and loads its wait; each Update then tests for arrival, switches to the
 * next stop if there, counts the wait down and moves once it has run out. The three stop lists run
 * in parallel, so their lengths are checked before they are indexed.
 */
#include "game/persons/vehicle.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "game/persons/vehicle_route.h"

namespace st::game {

bool Vehicle::RouteUsable() {
    const int stops = positionList.Count();
    if (stops > 0 && positionRangeList.Count() == stops && stoptimeList.Count() == stops) return true;
    // Update asks every frame, so the flag keeps a broken route from filling the log.
    if (!routeReported_) {
        routeReported_ = true;
        Log::Error(gameObject().Path() + " Vehicle: automatic operation needs at least one stop and as many "
                   "range entries and stop times as stops (stops " + std::to_string(stops) + ", ranges " +
                   std::to_string(positionRangeList.Count()) + ", stop times " +
                   std::to_string(stoptimeList.Count()) + "); it stays where it is");
    }
    return false;
}

std::optional<VehicleSeat> Vehicle::FirstSeat() const {
    if (seatList.Count() == 0) return std::nullopt;
    VehicleSeat seat;
    seat.offset = seatList[0];
    // A seat without an angle entry keeps VehicleSeat's own default angles.
    if (seatAngleList.Count() > 0) seat.angles = seatAngleList[0];
    return seat;
}

void Vehicle::Start() {
    // An empty route leaves quietly here; the first Update reports it through RouteUsable.
    if (!isAutomaticOperation || positionList.Count() == 0) return;
    if (!RouteUsable()) return;
    iNextPosition = 0;
    nextPosition = positionList[0];
    nextPositionRange = positionRangeList[0];
    timeCount = stoptimeList[0];
    currentStopTime = stoptimeList[0];
    transform().LookAt(nextPosition);
}

void Vehicle::Update() {
    if (!isAutomaticOperation || !RouteUsable()) return;
    Transform& t = transform();
    if (VehicleArrived(t.position(), nextPosition)) {
        // Snapping removes the leftover distance of under 1 unit, so LookAt below aims from the
        // stop itself.
        t.SetPosition(nextPosition);
        // The index moves before the three reads, so the wait loaded belongs to the stop ahead: on
        // reaching stop 0 of several, the vehicle waits stoptimeList[1].
        iNextPosition = NextStopIndex(iNextPosition, positionList.Count());
        currentStopTime = stoptimeList[iNextPosition];
        nextPosition = positionList[iNextPosition];
        nextPositionRange = positionRangeList[iNextPosition];
        t.LookAt(nextPosition);
        timeCount = currentStopTime;
    }
    const float dt = Time::deltaTime();
    timeCount -= dt;
    // With a stop time of 0 the vehicle sets off in the arrival frame, as timeCount is then
    // already -dt.
    if (timeCount <= 0) t.SetPosition(VehicleDriveStep(t.position(), nextPosition, fSpeed, dt));
}

ST_REGISTER(Vehicle) {
    c.Field("isAbleRide", &Vehicle::isAbleRide);
    c.Field("isAutomaticOperation", &Vehicle::isAutomaticOperation);
    c.Field("positionList", &Vehicle::positionList);
    c.Field("positionRangeList", &Vehicle::positionRangeList);
    c.Field("stoptimeList", &Vehicle::stoptimeList);
    c.Field("timeCount", &Vehicle::timeCount);
    c.Field("currentStopTime", &Vehicle::currentStopTime);
    c.Field("iNextPosition", &Vehicle::iNextPosition);
    c.Field("nextPosition", &Vehicle::nextPosition);
    c.Field("nextPositionRange", &Vehicle::nextPositionRange);
    c.Field("iCapacity", &Vehicle::iCapacity);
    c.Field("vehicleType", &Vehicle::vehicleType);
    c.Field("agent", &Vehicle::agent);
    c.Field("seatList", &Vehicle::seatList);
    c.Field("seatAngleList", &Vehicle::seatAngleList);
}

}  // namespace st::game
