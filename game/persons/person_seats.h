#pragma once
// Which pair of PlaceInfo lists a trip reads: the seat list, its angle list and their names
// for error lines.
#include <optional>

#include "engine/core/list.h"
#include "engine/core/math.h"
#include "game/persons/place_info.h"
#include "game/shared/person_enums.h"

namespace st::game {

struct SeatTable {
    const List<Vec3>* seats = nullptr;
    const List<Vec3>* angles = nullptr;
    const char* name = "";  // the seat list's field name
};

// The table a person takes when going to school or back to class: teachers their own, students
// by home place; nothing for a Cafe student and for every other kind (they keep their previous
// destination).
std::optional<SeatTable> SchoolSeatTable(const PlaceInfo& places, PersonType type, PersonPlace place);

SeatTable SubwayEntrances(const PlaceInfo& places);
SeatTable ToiletSeats(const PlaceInfo& places);
SeatTable RestaurantSeats(const PlaceInfo& places);
SeatTable PcRoomSeats(const PlaceInfo& places);

}  // namespace st::game
