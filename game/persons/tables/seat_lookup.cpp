/*
 * Pairs a seat's position with its rotation by one index, refusing an index outside either list.
 */
#include "game/persons/tables/seat_lookup.h"

#include <cstddef>

namespace st::game {

std::optional<SeatPose> LookupSeat(std::span<const glm::vec3> seats,
                                   std::span<const glm::vec3> angles, std::int32_t index) {
    if (index < 0) return std::nullopt;
    const auto i = static_cast<std::size_t>(index);
    // With 32 seats and 35 angles, index 32 yields nothing.
    if (i >= seats.size() || i >= angles.size()) return std::nullopt;
    return SeatPose{seats[i], angles[i]};
}

}  // namespace st::game
