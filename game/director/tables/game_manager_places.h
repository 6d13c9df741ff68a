#pragma once
// The director's teleport destinations: entry i is the place that entry i of the go list
// names. Names are those of the director's fields. Places 16, 17 and 21 have no label and
// lie at the origin; places 0 to 18 are all of kind SCHOOL_INNER, the outdoor ones included.
#include <array>

#include <glm/vec3.hpp>

#include "game/shared/director_enums.h"

namespace st::game::game_manager_defaults {

inline constexpr auto places = std::to_array<glm::vec3>({
    {5.84526f, 4.29231f, -6.837548f},
    {49.75f, 4.3f, -8.03f},
    {50.0f, 0.25f, -5.0f},
    {5.46f, 0.25f, -4.36f},
    {5.0f, 4.1f, -4.7f},
    {5.6f, 4.29f, 10.8f},
    {54.28f, 4.29f, 10.43f},
    {1.022f, 0.45f, -3.53f},
    {5.5f, 0.25f, 10.6f},
    {50.0f, 4.1f, -4.2f},
    {50.0f, 0.25f, 15.5f},
    {95.4f, 0.0f, -12.0f},
    {-185.0f, 0.02f, 24.5f},
    {-77.5f, 0.0f, -24.0f},
    {35.28f, 0.05f, 102.5f},
    {221.7f, -0.1f, 128.0f},
    {0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f},
    {-24.5f, 0.0f, 492.0f},
    {-75.0f, 0.0f, 151.5f},
    {45.0f, 0.1f, 68.0f},
    {0.0f, 0.0f, 0.0f},
    {11.23f, 0.1f, 58.0f},
    {12.409f, 4.12f, 91.015f},
    {-18.43f, 0.1f, 307.0f},
});

// Heading at each place, degrees about the vertical axis.
inline constexpr auto places_rotation = std::to_array<float>({
    180.0f, 180.0f, 180.0f, 180.0f, 270.0f,  //  0 -  4
    270.0f, 180.0f, 180.0f, 270.0f, 90.0f,   //  5 -  9
    90.0f,  180.0f, 0.0f,   270.0f, 180.0f,  // 10 - 14
    90.0f,  180.0f, 180.0f, 0.0f,   270.0f,  // 15 - 19
    90.0f,  180.0f, 270.0f, 270.0f, 0.0f,    // 20 - 24
});

inline constexpr auto places_type = std::to_array<PlaceType>({
    PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER,  //  0 -  2
    PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER,  //  3 -  5
    PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER,  //  6 -  8
    PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER,  //  9 - 11
    PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER,  // 12 - 14
    PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER, PlaceType::SCHOOL_INNER,  // 15 - 17
    PlaceType::SCHOOL_INNER, PlaceType::NORMAL,       PlaceType::CAFE_INNER,    // 18 - 20
    PlaceType::BAR_INNER,    PlaceType::SUSHI_INNER,  PlaceType::POOL_INNER,    // 21 - 23
    PlaceType::NORMAL,                                                          // 24
});

}  // namespace st::game::game_manager_defaults
