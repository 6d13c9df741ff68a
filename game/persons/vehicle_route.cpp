/*
 * Position arithmetic for a vehicle's route, holding no state.
 */
#include "game/persons/vehicle_route.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace st::game {

Vec3 VehicleDriveStep(const Vec3& position, const Vec3& stop, float speed, float dt) {
    // At speed 4 and dt 0.02, 10 units left on an axis give a step of 0.32, and 2 units give 0.16.
    const Vec3 way = glm::clamp(stop - position, Vec3(-speed), Vec3(speed));
    return position + way * (dt * speed);
}

bool VehicleArrived(const Vec3& position, const Vec3& stop) {
    const Vec3 d = stop - position;
    return glm::dot(d, d) < 1.0f;
}

int NextStopIndex(int index, int count) { return index >= 0 && index + 1 < count ? index + 1 : 0; }

}  // namespace st::game
