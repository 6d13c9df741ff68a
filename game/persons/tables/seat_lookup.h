#pragma once
// Reading one entry of a seat list together with its angle list. A lookup is always a pair
// taken at the same index; an index outside either list yields nothing, so a caller never
// sends a person to an undefined place.
#include <cstdint>
#include <optional>
#include <span>

#include <glm/vec3.hpp>

namespace st::game {

struct SeatPose {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler angles in degrees
};

std::optional<SeatPose> LookupSeat(std::span<const glm::vec3> seats,
                                   std::span<const glm::vec3> angles, std::int32_t index);

}  // namespace st::game
