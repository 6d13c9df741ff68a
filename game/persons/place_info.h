#pragma once
// PlaceInfo: the seat and position tables of the town, on the object named "PlaceInfo". Each
// seat list is paired with the angle list after it; entry i of the angle list is the rotation
// (Euler degrees) of entry i of the seat list. Readers index the lists directly, always a pair
// at the same index. Created with the town's default tables; the scene may replace any list.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"

namespace st::game {

class PlaceInfo : public Behaviour {
    ST_COMPONENT(PlaceInfo)
public:
    PlaceInfo();
    bool WantsFrameSteps() const override { return false; }  // data only

    List<Vec3> class11_seatList;
    List<Vec3> class11_angleList;
    List<Vec3> subway_entrance_list;
    List<Vec3> subway_entrance_angleList;
    List<Vec3> student_seatList;
    List<Vec3> student_seatAngleList;
    List<Vec3> student_dojoSeatList;
    List<Vec3> student_dojoAngleList;
    List<Vec3> student_pcroomSeatList;
    List<Vec3> student_pcroomAngleList;
    List<Vec3> student_meetingroom1FSeatList;
    List<Vec3> student_meetingroom1FAngleList;
    List<Vec3> student_poolPositionList;
    List<Vec3> student_poolAngleList;
    List<Vec3> teacher_seatList;
    List<Vec3> teacher_seatAngleList;
    List<Vec3> toilet_seatList;
    List<Vec3> toilet_seatAngleList;
    List<Vec3> restaurant_seatList;
    List<Vec3> restaurant_seatAngleList;
};

}  // namespace st::game
