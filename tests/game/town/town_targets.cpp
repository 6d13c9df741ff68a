/*
 * Flattens the position tables of persons and the director into one list of labelled points for
 * the town checks. AllTownTargets hands the person tables to AddTable and adds the director's
 * places itself, because it has to leave some out. Labels keep the index from the source table, so
 * a failure message leads straight to its entry.
 */
#include "tests/game/town/town_targets.h"

#include <span>

#include "game/director/tables/game_manager_places.h"
#include "game/persons/tables/place_info_defaults.h"

namespace st::test {
namespace {

// Starting at `first` skips leading entries without renumbering the rest: with 1, the first label
// ends in [1].
void AddTable(std::vector<TownTarget>& out, const char* name, std::span<const glm::vec3> table,
              std::size_t first = 0) {
    for (std::size_t i = first; i < table.size(); ++i)
        out.push_back({std::string(name) + "[" + std::to_string(i) + "]", table[i]});
}

}  // namespace

std::vector<TownTarget> AllTownTargets() {
    namespace pi = game::place_info_defaults;
    namespace gm = game::game_manager_defaults;
    std::vector<TownTarget> out;
    AddTable(out, "subway_entrance", pi::subway_entrance_list);
    AddTable(out, "student_seat", pi::student_seatList, 1);  // entry 0 is a placeholder
    AddTable(out, "student_dojoSeat", pi::student_dojoSeatList);
    AddTable(out, "student_pcroomSeat", pi::student_pcroomSeatList);
    AddTable(out, "student_poolPosition", pi::student_poolPositionList);
    AddTable(out, "teacher_seat", pi::teacher_seatList);
    AddTable(out, "toilet_seat", pi::toilet_seatList);
    AddTable(out, "restaurant_seat", pi::restaurant_seatList);
    for (std::size_t i = 0; i < gm::places.size(); ++i) {
        if (i == 16 || i == 17 || i == 21) continue;  // at the origin, no go-list label
        out.push_back({"place[" + std::to_string(i) + "]", gm::places[i]});
    }
    return out;
}

}  // namespace st::test
