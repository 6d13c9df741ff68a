#pragma once
// The straight-line drive of a vehicle toward its next stop. Each axis of the way left is
// clamped to +-speed and the step is that clamped way x speed x frame time: far from the stop
// an axis moves at speed^2 units per second (16 at speed 4); within speed of the stop it closes
// at speed times its remaining distance per second, a slowing approach.
#include "engine/core/math.h"

namespace st::game {

Vec3 VehicleDriveStep(const Vec3& position, const Vec3& stop, float speed, float dt);

// Arrival is decided by squared distance below 1, never by the navigation system.
bool VehicleArrived(const Vec3& position, const Vec3& stop);

// The stop after `index` on a closed route of `count` stops (0 after the last).
int NextStopIndex(int index, int count);

}  // namespace st::game
