// Persons outside the engine's detail area step every few frames: they must still arrive, snap,
// follow their routes and time their visits as the nearby ones do.
#include <gtest/gtest.h>

#include "engine/nav/nav_agent.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

// Where the detail area lies for each far rate: the person (near the origin) beyond the radius
// but within twice it, and far beyond.
struct FarCase {
    const char* name;
    DetailArea area;
    int interval;
};
const FarCase kFarCases[] = {
    {"far", {Vec3(1000, 0, 0), 600.0f}, Person::kFarUpdateInterval},
    {"distant", {Vec3(5000, 0, 5000), 10.0f}, Person::kDistantUpdateInterval},
};

TEST(PersonFarRate, AFarPersonArrivesSnapsAndTimesItsToiletVisitThenStepsEveryFrameWhenNear) {
    for (const FarCase& c : kFarCases) {
        SCOPED_TRACE(c.name);
        SchoolScene school;
        Person& p = school.AddPerson({"Student", PersonType::Student, 5, 16, PersonState::Sit});
        school.engine.detailArea() = c.area;
        school.Tick(2 * c.interval);
        EXPECT_EQ(p.updateInterval(), c.interval);

        p.GoToilet();
        ASSERT_TRUE(school.RunUntil(60, [&] { return p.personMode == PersonMode::PissToilet; }));
        EXPECT_EQ(p.transform().position(), school.placeInfo->toilet_seatList[5]);
        EXPECT_EQ(p.personState, PersonState::Sit);
        // Ten seconds on the toilet by the far steps' times: done at the first step from then on.
        const double arrived = school.engine.time().time;
        ASSERT_TRUE(school.RunUntil(20, [&] { return p.personMode == PersonMode::GoSchool; }));
        const double visit = school.engine.time().time - arrived;
        EXPECT_GE(visit, Person::kToiletVisitSeconds - 1e-4);
        EXPECT_LE(visit, Person::kToiletVisitSeconds + c.interval * SchoolScene::kFrameSeconds + 1e-4);

        // The area comes to it: from its next step on it steps every frame.
        school.engine.detailArea() = {p.transform().position(), 50.0f};
        school.Tick(c.interval);
        EXPECT_EQ(p.updateInterval(), 1);
        school.engine.detailArea() = {};
        school.Tick(c.interval);
        EXPECT_EQ(p.updateInterval(), 1);  // no area: everyone near
    }
}

TEST(PersonFarRate, AFarWalkerReachesEachWaypointOfItsRoute) {
    for (const FarCase& c : kFarCases) {
        SCOPED_TRACE(c.name);
        SchoolScene school;
        Person& p = school.AddPerson({"Walker", PersonType::Student, 6});
        p.personMode = PersonMode::Loop;
        p.iNextPosition = 0;  // start-up heads for the one after it
        p.transform().SetPosition(Vec3(0, 0, 0));
        for (const Vec3& w : {Vec3(0, 0, 0), Vec3(6, 0, 0), Vec3(6, 0, 6)}) p.positionList.Add(w);
        school.engine.detailArea() = c.area;
        school.Tick();
        ASSERT_EQ(p.iNextPosition, 1);
        p.agent->speed = 2.0f;
        // 6 units at 2 a second, then 6 more: each leg within its time plus a far step.
        for (int next : {2, 0}) {
            ASSERT_TRUE(school.RunUntil(3.0f + 2.0f, [&] { return p.iNextPosition == next; })) << next;
            EXPECT_EQ(p.updateInterval(), c.interval);
            EXPECT_EQ(p.agent->destination(), p.positionList[next]);
        }
    }
}

}  // namespace
}  // namespace st::game::test
