/*
 * Picks the pair of PlaceInfo lists, positions and angles, that a trip reads. The tables only
 * point into the PlaceInfo passed in, so they must not outlive it. No index is checked here:
 * Person::TakeSeat does the lookup and refuses an entry outside either list.
 */
#include "game/persons/person_seats.h"

namespace st::game {

std::optional<SeatTable> SchoolSeatTable(const PlaceInfo& p, PersonType type, PersonPlace place) {
    // Tested before the place, so a teacher's personPlace has no effect on its seat.
    if (type == PersonType::Teacher) return SeatTable{&p.teacher_seatList, &p.teacher_seatAngleList, "teacher_seatList"};
    if (type != PersonType::Student) return std::nullopt;
    switch (place) {
        case PersonPlace::ClassRoom:
            return SeatTable{&p.student_seatList, &p.student_seatAngleList, "student_seatList"};
        case PersonPlace::Dojo:
            return SeatTable{&p.student_dojoSeatList, &p.student_dojoAngleList, "student_dojoSeatList"};
        case PersonPlace::Pool:
            return SeatTable{&p.student_poolPositionList, &p.student_poolAngleList, "student_poolPositionList"};
        case PersonPlace::Cafe:
            break;
    }
    return std::nullopt;
}

// GoHome takes entry 4 for an odd iNo and entry 2 for an even one, so both lists need at least
// five entries.
SeatTable SubwayEntrances(const PlaceInfo& p) {
    return {&p.subway_entrance_list, &p.subway_entrance_angleList, "subway_entrance_list"};
}

SeatTable ToiletSeats(const PlaceInfo& p) {
    return {&p.toilet_seatList, &p.toilet_seatAngleList, "toilet_seatList"};
}

SeatTable RestaurantSeats(const PlaceInfo& p) {
    return {&p.restaurant_seatList, &p.restaurant_seatAngleList, "restaurant_seatList"};
}

SeatTable PcRoomSeats(const PlaceInfo& p) {
    return {&p.student_pcroomSeatList, &p.student_pcroomAngleList, "student_pcroomSeatList"};
}

}  // namespace st::game
