#pragma once
// Every position a person or the player is sent to in the town: the seat and entrance tables
// persons read and the director's teleport places (except those at the origin without a name).
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace st::test {

struct TownTarget {
    std::string label;  // "toilet[17]", "place[23]"...
    glm::vec3 position{0.0f};
};

std::vector<TownTarget> AllTownTargets();

}  // namespace st::test
