/*
 * Fills a new PlaceInfo with the built-in position and angle tables and registers each list under
 * its field name. The seats table at the end joins the two: it constructs a PlaceInfo and walks
 * the registered fields, so its output is what the constructor set. A new list therefore needs a
 * line in the constructor and one in the registration.
 */
#include "game/persons/place_info.h"

#include <span>
#include <vector>

#include "engine/scene/registry.h"
#include "game/persons/tables/place_info_defaults.h"

namespace st::game {
namespace {

// Copies the entries into a vector of the list's own element type; an empty span gives an empty
// list.
List<Vec3> ToList(std::span<const glm::vec3> entries) {
    return List<Vec3>(std::vector<Vec3>(entries.begin(), entries.end()));
}

}  // namespace

// Positions and angles are paired by index, so both lists of a pair must keep the same order and
// length. With 30 seats and 29 angles, for example, index 29 has a seat but no angle, and
// Person::TakeSeat refuses it.
PlaceInfo::PlaceInfo() {
    namespace d = place_info_defaults;
    class11_seatList = ToList(d::class11_seatList);
    class11_angleList = ToList(d::class11_angleList);
    subway_entrance_list = ToList(d::subway_entrance_list);
    subway_entrance_angleList = ToList(d::subway_entrance_angleList);
    // Indexed by a person's iPositionNo, as are the dojo, pool and teacher lists; reordering the
    // entries moves people to other seats.
    student_seatList = ToList(d::student_seatList);
    student_seatAngleList = ToList(d::student_seatAngleList);
    student_dojoSeatList = ToList(d::student_dojoSeatList);
    student_dojoAngleList = ToList(d::student_dojoAngleList);
    // Indexed by iNo, not iPositionNo, as are the toilet and restaurant lists: person 7 takes
    // entry 7, the eighth.
    student_pcroomSeatList = ToList(d::student_pcroomSeatList);
    student_pcroomAngleList = ToList(d::student_pcroomAngleList);
    student_meetingroom1FSeatList = ToList(d::student_meetingroom1FSeatList);
    student_meetingroom1FAngleList = ToList(d::student_meetingroom1FAngleList);
    student_poolPositionList = ToList(d::student_poolPositionList);
    student_poolAngleList = ToList(d::student_poolAngleList);
    teacher_seatList = ToList(d::teacher_seatList);
    teacher_seatAngleList = ToList(d::teacher_seatAngleList);
    toilet_seatList = ToList(d::toilet_seatList);
    toilet_seatAngleList = ToList(d::toilet_seatAngleList);
    restaurant_seatList = ToList(d::restaurant_seatList);
    restaurant_seatAngleList = ToList(d::restaurant_seatAngleList);
}

// The strings become the keys of the seats table, so renaming one changes what the tools read.
ST_REGISTER(PlaceInfo) {
    c.Field("class11_seatList", &PlaceInfo::class11_seatList);
    c.Field("class11_angleList", &PlaceInfo::class11_angleList);
    c.Field("subway_entrance_list", &PlaceInfo::subway_entrance_list);
    c.Field("subway_entrance_angleList", &PlaceInfo::subway_entrance_angleList);
    c.Field("student_seatList", &PlaceInfo::student_seatList);
    c.Field("student_seatAngleList", &PlaceInfo::student_seatAngleList);
    c.Field("student_dojoSeatList", &PlaceInfo::student_dojoSeatList);
    c.Field("student_dojoAngleList", &PlaceInfo::student_dojoAngleList);
    c.Field("student_pcroomSeatList", &PlaceInfo::student_pcroomSeatList);
    c.Field("student_pcroomAngleList", &PlaceInfo::student_pcroomAngleList);
    c.Field("student_meetingroom1FSeatList", &PlaceInfo::student_meetingroom1FSeatList);
    c.Field("student_meetingroom1FAngleList", &PlaceInfo::student_meetingroom1FAngleList);
    c.Field("student_poolPositionList", &PlaceInfo::student_poolPositionList);
    c.Field("student_poolAngleList", &PlaceInfo::student_poolAngleList);
    c.Field("teacher_seatList", &PlaceInfo::teacher_seatList);
    c.Field("teacher_seatAngleList", &PlaceInfo::teacher_seatAngleList);
    c.Field("toilet_seatList", &PlaceInfo::toilet_seatList);
    c.Field("toilet_seatAngleList", &PlaceInfo::toilet_seatAngleList);
    c.Field("restaurant_seatList", &PlaceInfo::restaurant_seatList);
    c.Field("restaurant_seatAngleList", &PlaceInfo::restaurant_seatAngleList);
}

// The default seat and position tables (with the subway entrances) by field name, for the tools
// that build the town and the scene around them.
ST_REGISTER_TABLE(Seats, "seats") {
    // A fresh object, so edits made to another PlaceInfo do not reach the table.
    const PlaceInfo defaults;
    Json seats = Json::object();
    for (const FieldInfo* f : Registry::Get().Fields("PlaceInfo")) seats[f->name] = f->get(defaults);
    return seats;
}

}  // namespace st::game
