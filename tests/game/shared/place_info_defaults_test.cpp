/*
 * Checks the seat tables, in which a position list and an angle list belong together by index, and
 * the lookup that joins them into one pose. AllPairs names each pair with both expected lengths,
 * and the size and axis tests walk it. The spot test goes through LookupSeat instead of reading
 * the lists directly, so it covers the pairing of position and angle as well as the numbers. The
 * last test tries indices at and beyond the ends of the lists, including pairs of unequal length.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "game/persons/tables/place_info_defaults.h"
#include "game/persons/tables/seat_lookup.h"

namespace st::game {
namespace {

namespace pid = place_info_defaults;

// The two lengths are stated separately because a pair need not match: the student lists hold 32
// seats but 35 angles.
struct ListPair {
    const char* label;
    // The spans only refer to the tables and copy nothing, so these cases are cheap to pass around
    // but depend on the tables staying alive.
    std::span<const glm::vec3> seats;
    std::span<const glm::vec3> angles;
    std::size_t seatCount;
    std::size_t angleCount;
};

std::vector<ListPair> AllPairs() {
    // Two pairs, class11 and student_meetingroom1F, are expected to be empty. They are listed so
    // that entries added to them show up as a failure.
    return {
        {"class11", pid::class11_seatList, pid::class11_angleList, 0, 0},
        {"subway_entrance", pid::subway_entrance_list, pid::subway_entrance_angleList, 5, 5},
        {"student", pid::student_seatList, pid::student_seatAngleList, 32, 35},
        {"student_dojo", pid::student_dojoSeatList, pid::student_dojoAngleList, 4, 4},
        {"student_pcroom", pid::student_pcroomSeatList, pid::student_pcroomAngleList, 16, 16},
        {"student_meetingroom1F", pid::student_meetingroom1FSeatList,
         pid::student_meetingroom1FAngleList, 0, 0},
        {"student_pool", pid::student_poolPositionList, pid::student_poolAngleList, 4, 4},
        {"teacher", pid::teacher_seatList, pid::teacher_seatAngleList, 10, 10},
        {"toilet", pid::toilet_seatList, pid::toilet_seatAngleList, 18, 18},
        {"restaurant", pid::restaurant_seatList, pid::restaurant_seatAngleList, 96, 96},
    };
}

TEST(PlaceInfoDefaults, ListSizes) {
    // Uses EXPECT, so one wrong length does not hide the results of the pairs after it.
    for (const ListPair& pair : AllPairs()) {
        SCOPED_TRACE(pair.label);
        EXPECT_EQ(pair.seats.size(), pair.seatCount);
        EXPECT_EQ(pair.angles.size(), pair.angleCount);
    }
}

// A seat's heading is stored in the y component alone. The spot test depends on this: it keeps one
// float per case and rebuilds the full rotation with zeros for x and z.
TEST(PlaceInfoDefaults, AnglesTurnOnlyAboutTheVerticalAxis) {
    for (const ListPair& pair : AllPairs()) {
        SCOPED_TRACE(pair.label);
        for (const glm::vec3& angle : pair.angles) {
            // Exact zero is required, so even a tiny tilt in a table entry fails.
            EXPECT_EQ(angle.x, 0.0f);
            EXPECT_EQ(angle.z, 0.0f);
        }
    }
}

struct SpotCase {
    const char* label;
    std::span<const glm::vec3> seats;
    std::span<const glm::vec3> angles;
    // Signed, like the index in the lookup test below, where negative values are tried as well.
    std::int32_t index;
    glm::vec3 position;
    // The stored number itself, in degrees and not normalised. Some tables write -90 and others
    // 270 for the same direction, and the exact comparison below tells them apart.
    float heading;
};

// First and last entries of every list, and the entries where a rule changes (row or block
// boundaries), so that a shifted or missing entry shows.
TEST(PlaceInfoDefaults, SpotEntries) {
    // The neighbours around a change carry the most weight. Student 10 has y 4.29231 and heading
    // 270, while student 11 has y 0.25 and heading 90, so a list shifted by one entry fails at
    // both. In the same way the pcroom heading changes from -90 at index 10 to 90 at index 11.
    const SpotCase cases[] = {
        {"subway 0",
         pid::subway_entrance_list,
         pid::subway_entrance_angleList,
         0,
         {-94.45f, 0.0f, 152.1f},
         270.0f},
        {"subway 2",
         pid::subway_entrance_list,
         pid::subway_entrance_angleList,
         2,
         {8.0f, 0.0f, 142.5f},
         270.0f},
        {"subway 3",
         pid::subway_entrance_list,
         pid::subway_entrance_angleList,
         3,
         {165.0f, 0.0f, 129.0f},
         90.0f},
        {"subway 4",
         pid::subway_entrance_list,
         pid::subway_entrance_angleList,
         4,
         {47.5f, 0.0f, 142.5f},
         90.0f},
        {"student 0",
         pid::student_seatList,
         pid::student_seatAngleList,
         0,
         {0.0f, 0.0f, 0.0f},
         0.0f},
        {"student 1",
         pid::student_seatList,
         pid::student_seatAngleList,
         1,
         {7.506522f, 4.29231f, -7.863f},
         270.0f},
        {"student 6",
         pid::student_seatList,
         pid::student_seatAngleList,
         6,
         {10.113f, 4.29231f, -13.039f},
         270.0f},
        {"student 10",
         pid::student_seatList,
         pid::student_seatAngleList,
         10,
         {15.365f, 4.29231f, -7.863f},
         270.0f},
        {"student 11",
         pid::student_seatList,
         pid::student_seatAngleList,
         11,
         {13.3f, 0.25f, -14.0f},
         90.0f},
        {"student 19",
         pid::student_seatList,
         pid::student_seatAngleList,
         19,
         {8.8f, 0.25f, -8.0f},
         90.0f},
        {"student 20",
         pid::student_seatList,
         pid::student_seatAngleList,
         20,
         {6.5f, 0.25f, -14.0f},
         90.0f},
        {"student 21",
         pid::student_seatList,
         pid::student_seatAngleList,
         21,
         {46.634f, 0.0f, -8.562f},
         90.0f},
        {"student 27",
         pid::student_seatList,
         pid::student_seatAngleList,
         27,
         {41.648f, 0.0f, -13.64f},
         90.0f},
        {"student 30",
         pid::student_seatList,
         pid::student_seatAngleList,
         30,
         {39.1f, 0.0f, -13.64f},
         90.0f},
        {"student 31",
         pid::student_seatList,
         pid::student_seatAngleList,
         31,
         {-2.351462f, 0.2f, 46.6528f},
         90.0f},
        {"dojo 0",
         pid::student_dojoSeatList,
         pid::student_dojoAngleList,
         0,
         {-2.3f, 0.2f, 48.0f},
         90.0f},
        {"dojo 3",
         pid::student_dojoSeatList,
         pid::student_dojoAngleList,
         3,
         {-2.3f, 0.2f, 43.5f},
         90.0f},
        {"pcroom 0",
         pid::student_pcroomSeatList,
         pid::student_pcroomAngleList,
         0,
         {2.14f, 0.25f, 4.7f},
         -90.0f},
        {"pcroom 3",
         pid::student_pcroomSeatList,
         pid::student_pcroomAngleList,
         3,
         {0.1f, 0.25f, 5.1f},
         90.0f},
        {"pcroom 6",
         pid::student_pcroomSeatList,
         pid::student_pcroomAngleList,
         6,
         {-2.13f, 0.25f, 4.7f},
         -90.0f},
        {"pcroom 10",
         pid::student_pcroomSeatList,
         pid::student_pcroomAngleList,
         10,
         {-2.13f, 0.25f, 14.8f},
         -90.0f},
        {"pcroom 11",
         pid::student_pcroomSeatList,
         pid::student_pcroomAngleList,
         11,
         {-4.1f, 0.25f, 5.1f},
         90.0f},
        {"pcroom 15",
         pid::student_pcroomSeatList,
         pid::student_pcroomAngleList,
         15,
         {-4.1f, 0.25f, 15.3f},
         90.0f},
        {"pool 0",
         pid::student_poolPositionList,
         pid::student_poolAngleList,
         0,
         {-2.23f, 3.846f, 69.0f},
         0.0f},
        {"pool 1",
         pid::student_poolPositionList,
         pid::student_poolAngleList,
         1,
         {-3.737f, 3.846f, 87.0f},
         180.0f},
        {"pool 3",
         pid::student_poolPositionList,
         pid::student_poolAngleList,
         3,
         {-7.0f, 3.846f, 72.0f},
         0.0f},
        {"teacher 0",
         pid::teacher_seatList,
         pid::teacher_seatAngleList,
         0,
         {58.16f, 4.328f, 15.996f},
         180.0f},
        {"teacher 5",
         pid::teacher_seatList,
         pid::teacher_seatAngleList,
         5,
         {2.293f, 4.1f, 5.8f},
         -90.0f},
        {"teacher 8",
         pid::teacher_seatList,
         pid::teacher_seatAngleList,
         8,
         {59.1f, 0.0f, 52.9f},
         270.0f},
        {"teacher 9",
         pid::teacher_seatList,
         pid::teacher_seatAngleList,
         9,
         {51.32f, 0.0f, -11.33f},
         270.0f},
        {"toilet 0",
         pid::toilet_seatList,
         pid::toilet_seatAngleList,
         0,
         {45.2f, 4.1f, 14.3f},
         -90.0f},
        {"toilet 5",
         pid::toilet_seatList,
         pid::toilet_seatAngleList,
         5,
         {45.2f, 4.1f, 6.8f},
         -90.0f},
        {"toilet 6",
         pid::toilet_seatList,
         pid::toilet_seatAngleList,
         6,
         {39.1f, 4.1f, 14.3f},
         90.0f},
        {"toilet 17",
         pid::toilet_seatList,
         pid::toilet_seatAngleList,
         17,
         {16.2f, 4.1f, 6.8f},
         -90.0f},
        {"restaurant 0",
         pid::restaurant_seatList,
         pid::restaurant_seatAngleList,
         0,
         {94.8f, 0.0f, -29.8f},
         270.0f},
        {"restaurant 7",
         pid::restaurant_seatList,
         pid::restaurant_seatAngleList,
         7,
         {93.8f, 0.0f, -30.6f},
         90.0f},
        {"restaurant 35",
         pid::restaurant_seatList,
         pid::restaurant_seatAngleList,
         35,
         {87.8f, 0.0f, -34.2f},
         90.0f},
        {"restaurant 36",
         pid::restaurant_seatList,
         pid::restaurant_seatAngleList,
         36,
         {87.65f, 0.0f, -37.8f},
         90.0f},
        {"restaurant 59",
         pid::restaurant_seatList,
         pid::restaurant_seatAngleList,
         59,
         {92.0f, 0.0f, -42.2f},
         270.0f},
        {"restaurant 60",
         pid::restaurant_seatList,
         pid::restaurant_seatAngleList,
         60,
         {93.65f, 0.0f, -37.2f},
         90.0f},
        {"restaurant 95",
         pid::restaurant_seatList,
         pid::restaurant_seatAngleList,
         95,
         {101.0f, 0.0f, -41.6f},
         270.0f},
    };
    for (const SpotCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto pose = LookupSeat(c.seats, c.angles, c.index);
        // Asserted because the next lines dereference the result. A missing seat ends the test
        // here, and the cases after it are not run.
        ASSERT_TRUE(pose.has_value());
        EXPECT_EQ(pose->position, c.position);
        // Checks all three components, so a lookup that put the heading on another axis would fail
        // even with the right number.
        EXPECT_EQ(pose->rotation, glm::vec3(0.0f, c.heading, 0.0f));
    }
}

// The student angle list runs three entries past the seats, at indices 32 to 34. They have no
// position and LookupSeat refuses them, so the spot test cannot reach them and they are read
// directly here.
TEST(PlaceInfoDefaults, StudentAnglesBeyondTheSeatsAreHeading90) {
    // Starts at the seat count, 32. If seats are added, this start and the counts in AllPairs have
    // to move together.
    for (std::size_t i = 32; i < pid::student_seatAngleList.size(); ++i) {
        EXPECT_EQ(pid::student_seatAngleList[i].y, 90.0f) << i;
    }
}

TEST(PlaceInfoDefaults, PlaceManagerPositions) {
    // The first position is the origin itself, so a zero vector here is the expected value and not
    // a sign of a missing entry.
    EXPECT_EQ(place_manager_defaults::subway0, glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(place_manager_defaults::subway1, glm::vec3(228.0f, 0.1523f, 131.0f));
}

// A lookup needs the index inside both lists of its pair.
TEST(SeatLookup, IndexOutsideEitherListFindsNothing) {
    // Each case gives a pair of lists, an index and whether a pose must come back. Most ends are
    // tested from both sides: toilet index 17 is the last of 18 seats and must be found, while 18
    // must not.
    const struct {
        const char* label;
        std::span<const glm::vec3> seats;
        std::span<const glm::vec3> angles;
        // Signed so that -1 can be passed. It must be refused before it is used as an unsigned
        // position, where it would turn into a huge number.
        std::int32_t index;
        // Only the presence of a pose is compared here; the spot test above checks the values.
        bool found;
    } cases[] = {
        {"negative", pid::toilet_seatList, pid::toilet_seatAngleList, -1, false},
        {"last toilet seat", pid::toilet_seatList, pid::toilet_seatAngleList, 17, true},
        {"one past the toilet seats", pid::toilet_seatList, pid::toilet_seatAngleList, 18, false},
        {"last student seat", pid::student_seatList, pid::student_seatAngleList, 31, true},
        {"angle without a seat", pid::student_seatList, pid::student_seatAngleList, 32, false},
        {"seat without an angle", pid::student_seatAngleList, pid::student_seatList, 32, false},
        {"empty pair", pid::class11_seatList, pid::class11_angleList, 0, false},
        {"last restaurant seat", pid::restaurant_seatList, pid::restaurant_seatAngleList, 95, true},
        {"one past the restaurant", pid::restaurant_seatList, pid::restaurant_seatAngleList, 96,
         false},
        {"largest index", pid::restaurant_seatList, pid::restaurant_seatAngleList, INT32_MAX,
         false},
    };
    // The two student cases at index 32 cover one half of the rule each. In the normal order the
    // index is inside the 35 angles but outside the 32 seats; with the lists swapped it is inside
    // the first list and outside the second. A lookup that checked only one length would pass one
    // case and fail the other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // INT32_MAX also guards the bounds check itself: a form that added one to the signed index
        // first would overflow.
        EXPECT_EQ(LookupSeat(c.seats, c.angles, c.index).has_value(), c.found);
    }
}

}  // namespace
}  // namespace st::game
