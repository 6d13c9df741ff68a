#pragma once
// Default seat and position tables of the town, the values a PlaceInfo is created with.
// Each seat list is paired with the angle list after it: entry i of the angle list is the
// rotation (Euler degrees x, y, z; only the heading y is used) of entry i of the seat list.
// The names are those of PlaceInfo's fields, in its declaration order.
#include <array>
#include <cstddef>

#include <glm/vec3.hpp>

namespace st::game::place_info_defaults {

namespace detail {

constexpr glm::vec3 Heading(float y) {
    return glm::vec3(0.0f, y, 0.0f);
}

// A row of seats along z at one x, all facing the same heading.
template <std::size_t PerRow>
struct SeatRow {
    float x;
    float heading;
    std::array<float, PerRow> z;
};

// Entry = PerRow * row + k.
template <std::size_t Rows, std::size_t PerRow>
constexpr std::array<glm::vec3, Rows * PerRow> RowSeats(
    const std::array<SeatRow<PerRow>, Rows>& rows, float y) {
    std::array<glm::vec3, Rows * PerRow> seats{};
    for (std::size_t row = 0; row < Rows; ++row) {
        for (std::size_t k = 0; k < PerRow; ++k) {
            seats[PerRow * row + k] = glm::vec3(rows[row].x, y, rows[row].z[k]);
        }
    }
    return seats;
}

template <std::size_t Rows, std::size_t PerRow>
constexpr std::array<glm::vec3, Rows * PerRow> RowAngles(
    const std::array<SeatRow<PerRow>, Rows>& rows) {
    std::array<glm::vec3, Rows * PerRow> angles{};
    for (std::size_t row = 0; row < Rows; ++row) {
        for (std::size_t k = 0; k < PerRow; ++k)
            angles[PerRow * row + k] = Heading(rows[row].heading);
    }
    return angles;
}

inline constexpr std::array<float, 6> kToiletZ{14.3f, 12.8f, 11.3f, 9.8f, 8.3f, 6.8f};
inline constexpr std::array<SeatRow<6>, 3> kToiletRows{{
    {45.2f, -90.0f, kToiletZ},
    {39.1f, 90.0f, kToiletZ},
    {16.2f, -90.0f, kToiletZ},
}};

inline constexpr std::array<float, 6> kRestaurantZRows0To5{-29.8f, -30.6f, -31.6f,
                                                           -32.4f, -33.4f, -34.2f};
inline constexpr std::array<float, 6> kRestaurantZRows6To9{-37.8f, -38.6f, -39.6f,
                                                           -40.4f, -41.4f, -42.2f};
inline constexpr std::array<float, 6> kRestaurantZRows10To15{-37.2f, -38.0f, -39.0f,
                                                             -39.8f, -40.8f, -41.6f};
inline constexpr std::array<SeatRow<6>, 16> kRestaurantRows{{
    {94.8f, 270.0f, kRestaurantZRows0To5},
    {93.8f, 90.0f, kRestaurantZRows0To5},
    {91.8f, 270.0f, kRestaurantZRows0To5},
    {90.8f, 90.0f, kRestaurantZRows0To5},
    {88.8f, 270.0f, kRestaurantZRows0To5},
    {87.8f, 90.0f, kRestaurantZRows0To5},
    {87.65f, 90.0f, kRestaurantZRows6To9},
    {89.0f, 270.0f, kRestaurantZRows6To9},
    {90.65f, 90.0f, kRestaurantZRows6To9},
    {92.0f, 270.0f, kRestaurantZRows6To9},
    {93.65f, 90.0f, kRestaurantZRows10To15},
    {95.0f, 270.0f, kRestaurantZRows10To15},
    {96.65f, 90.0f, kRestaurantZRows10To15},
    {98.0f, 270.0f, kRestaurantZRows10To15},
    {99.65f, 90.0f, kRestaurantZRows10To15},
    {101.0f, 270.0f, kRestaurantZRows10To15},
}};

inline constexpr float kToiletHeight = 4.1f;
inline constexpr float kRestaurantHeight = 0.0f;

}  // namespace detail

// One entry, or one block of a rule, per line.
// clang-format off

// Not set by default: nothing reads them.
inline constexpr std::array<glm::vec3, 0> class11_seatList{};
inline constexpr std::array<glm::vec3, 0> class11_angleList{};

// Only entrances 2, 3 and 4 are used; 0 and 1 are kept as the town has them.
inline constexpr auto subway_entrance_list = std::to_array<glm::vec3>({
    {-94.45f, 0.0f, 152.1f},
    {164.5f, 0.0f, 193.0f},
    {8.0f, 0.0f, 142.5f},
    {165.0f, 0.0f, 129.0f},
    {47.5f, 0.0f, 142.5f},
});
inline constexpr auto subway_entrance_angleList = std::to_array<glm::vec3>({
    detail::Heading(270.0f),
    detail::Heading(90.0f),
    detail::Heading(270.0f),
    detail::Heading(90.0f),
    detail::Heading(90.0f),
});

// Classroom seats of students, indexed by iPositionNo. Entry 0 is a placeholder at the
// origin, not a seat.
inline constexpr auto student_seatList = std::to_array<glm::vec3>({
    {0.0f, 0.0f, 0.0f},
    // Upper floor, facing 270.
    {7.506522f, 4.29231f, -7.863f},
    {7.506522f, 4.29231f, -10.441f},
    {7.506522f, 4.29231f, -13.039f},
    {10.113f, 4.29231f, -7.863f},
    {10.113f, 4.29231f, -10.441f},
    {10.113f, 4.29231f, -13.039f},
    {13.106f, 4.29231f, -7.863f},
    {13.106f, 4.29231f, -10.441f},
    {13.106f, 4.29231f, -13.039f},
    {15.365f, 4.29231f, -7.863f},
    // Ground floor, facing 90.
    {13.3f, 0.25f, -14.0f},
    {13.3f, 0.25f, -11.0f},
    {13.3f, 0.25f, -8.0f},
    {11.1f, 0.25f, -14.0f},
    {11.1f, 0.25f, -11.0f},
    {11.1f, 0.25f, -8.0f},
    {8.8f, 0.25f, -14.0f},
    {8.8f, 0.25f, -11.0f},
    {8.8f, 0.25f, -8.0f},
    {6.5f, 0.25f, -14.0f},
    // Second ground-floor room, facing 90.
    {46.634f, 0.0f, -8.562f},
    {46.634f, 0.0f, -11.027f},
    {44.09f, 0.0f, -8.539f},
    {44.09f, 0.0f, -11.027f},
    {44.09f, 0.0f, -13.64f},
    {41.648f, 0.0f, -8.539f},
    {41.648f, 0.0f, -13.64f},
    {41.648f, 0.0f, -11.027f},
    {39.1f, 0.0f, -11.027f},
    {39.1f, 0.0f, -13.64f},
    {-2.351462f, 0.2f, 46.6528f},
});
// 35 entries against 32 seats: entries 32 to 34 pair with no seat.
inline constexpr auto student_seatAngleList = std::to_array<glm::vec3>({
    detail::Heading(0.0f),
    // 1 - 10
    detail::Heading(270.0f), detail::Heading(270.0f), detail::Heading(270.0f),
    detail::Heading(270.0f), detail::Heading(270.0f), detail::Heading(270.0f),
    detail::Heading(270.0f), detail::Heading(270.0f), detail::Heading(270.0f),
    detail::Heading(270.0f),
    // 11 - 34
    detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f),
    detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f),
    detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f),
    detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f),
    detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f),
    detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f),
});

inline constexpr auto student_dojoSeatList = std::to_array<glm::vec3>({
    {-2.3f, 0.2f, 48.0f},
    {-4.8f, 0.2f, 46.6f},
    {-2.3f, 0.2f, 46.6f},
    {-2.3f, 0.2f, 43.5f},
});
inline constexpr auto student_dojoAngleList = std::to_array<glm::vec3>({
    detail::Heading(90.0f),
    detail::Heading(90.0f),
    detail::Heading(90.0f),
    detail::Heading(90.0f),
});

// PC-room seats, indexed by iNo.
inline constexpr auto student_pcroomSeatList = std::to_array<glm::vec3>({
    {2.14f, 0.25f, 4.7f},
    {2.14f, 0.25f, 6.6f},
    {2.14f, 0.25f, 8.7f},
    {0.1f, 0.25f, 5.1f},
    {0.1f, 0.25f, 7.0f},
    {0.1f, 0.25f, 8.9f},
    {-2.13f, 0.25f, 4.7f},
    {-2.13f, 0.25f, 6.8f},
    {-2.13f, 0.25f, 8.9f},
    {-2.13f, 0.25f, 12.8f},
    {-2.13f, 0.25f, 14.8f},
    {-4.1f, 0.25f, 5.1f},
    {-4.1f, 0.25f, 7.1f},
    {-4.1f, 0.25f, 9.0f},
    {-4.1f, 0.25f, 13.2f},
    {-4.1f, 0.25f, 15.3f},
});
inline constexpr auto student_pcroomAngleList = std::to_array<glm::vec3>({
    detail::Heading(-90.0f), detail::Heading(-90.0f), detail::Heading(-90.0f),  //  0 -  2
    detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f),     //  3 -  5
    detail::Heading(-90.0f), detail::Heading(-90.0f), detail::Heading(-90.0f),  //  6 - 10
    detail::Heading(-90.0f), detail::Heading(-90.0f),
    detail::Heading(90.0f), detail::Heading(90.0f), detail::Heading(90.0f),     // 11 - 15
    detail::Heading(90.0f), detail::Heading(90.0f),
});

// Empty by default: nothing reads them.
inline constexpr std::array<glm::vec3, 0> student_meetingroom1FSeatList{};
inline constexpr std::array<glm::vec3, 0> student_meetingroom1FAngleList{};

inline constexpr auto student_poolPositionList = std::to_array<glm::vec3>({
    {-2.23f, 3.846f, 69.0f},
    {-3.737f, 3.846f, 87.0f},
    {-5.0f, 3.846f, 79.0f},
    {-7.0f, 3.846f, 72.0f},
});
inline constexpr auto student_poolAngleList = std::to_array<glm::vec3>({
    detail::Heading(0.0f),
    detail::Heading(180.0f),
    detail::Heading(180.0f),
    detail::Heading(0.0f),
});

// Teacher seats, indexed by iPositionNo.
inline constexpr auto teacher_seatList = std::to_array<glm::vec3>({
    {58.16f, 4.328f, 15.996f},
    {54.324f, 4.328f, 15.996f},
    {-4.87f, 4.1f, 6.136f},
    {-4.863f, 4.1f, 11.122f},
    {-4.652f, 4.1f, 15.16f},
    {2.293f, 4.1f, 5.8f},
    {2.293f, 4.1f, 13.51f},
    {57.8f, 0.0f, 52.9f},
    {59.1f, 0.0f, 52.9f},
    {51.32f, 0.0f, -11.33f},
});
inline constexpr auto teacher_seatAngleList = std::to_array<glm::vec3>({
    detail::Heading(180.0f),
    detail::Heading(180.0f),
    detail::Heading(90.0f),
    detail::Heading(90.0f),
    detail::Heading(90.0f),
    detail::Heading(-90.0f),
    detail::Heading(-90.0f),
    detail::Heading(90.0f),
    detail::Heading(270.0f),
    detail::Heading(270.0f),
});

// Toilet seats, indexed by iNo: three rows of six, entry = 6 * row + k.
inline constexpr auto toilet_seatList =
    detail::RowSeats(detail::kToiletRows, detail::kToiletHeight);
inline constexpr auto toilet_seatAngleList = detail::RowAngles(detail::kToiletRows);

// Restaurant seats, indexed by iNo: sixteen rows of six, entry = 6 * row + k.
inline constexpr auto restaurant_seatList =
    detail::RowSeats(detail::kRestaurantRows, detail::kRestaurantHeight);
inline constexpr auto restaurant_seatAngleList = detail::RowAngles(detail::kRestaurantRows);

// clang-format on

}  // namespace st::game::place_info_defaults

namespace st::game::place_manager_defaults {

// Two positions the town's PlaceManager holds; nothing reads them.
inline constexpr glm::vec3 subway0{0.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 subway1{228.0f, 0.1523f, 131.0f};

}  // namespace st::game::place_manager_defaults
