// The person paths the trip tests leave out: the seated pose after an action, arrival into
// swimming, the speeds by kind and the destination at start-up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/nav_agent.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

TEST(PersonPaths, APupilInClassSitsAgainFifteenSecondsAfterItsActionPose) {
    SchoolScene school;
    Person& p = school.AddPerson({"Student", PersonType::Student, 3, 11, PersonState::Sit, PersonMode::InClass});
    school.Tick();
    p.personState = PersonState::Greet;
    AnimatorOf(p).Play("Greet");
    // Starts the pose's time from zero by hand, as an accepted action would, without going through
    // Action.
    p.lastPersonActionTime = 0;
    // 14.5 s is still below the 15 s limit; one more second takes it to 15.5 and past it.
    school.RunSeconds(14.5f);
    EXPECT_EQ(p.personState, PersonState::Greet);
    EXPECT_EQ(AnimatorOf(p).currentState(), "Greet");
    school.RunSeconds(1.0f);
    EXPECT_EQ(p.personState, PersonState::Sit);
    EXPECT_EQ(AnimatorOf(p).currentState(), "Sit");
    EXPECT_LT(p.lastPersonActionTime, 1.0f);  // the pose's time starts again
}

TEST(PersonPaths, ArrivalAtSchoolOfASwimmerSwimsItsRouteWhenItHasTwoWaypoints) {
    struct Case {
        int waypoints;
        bool swimsOff;
    };
    // A route needs two waypoints before there is somewhere to swim to. With one or none the
    // person still takes on the swimming mode and animation, but its agent stays stopped.
    for (const Case c : {Case{3, true}, Case{2, true}, Case{1, false}, Case{0, false}}) {
        SchoolScene school;
        Person& p = school.AddPerson({"Swimmer", PersonType::Student, 4, 0, PersonState::Swim});
        for (int i = 0; i < c.waypoints; ++i) p.positionList.Add(Vec3(float(10 * i), 0, 30));
        school.Tick();
        p.personMode = PersonMode::GoSchool;
        // Making the goal equal to the current position lets the next step count as an arrival,
        // with no walk to wait for.
        p.nextPosition = p.transform().position();  // at the pool already
        p.agent->Stop();
        school.Tick();
        EXPECT_EQ(p.personMode, PersonMode::Swim) << c.waypoints;
        EXPECT_EQ(p.personState, PersonState::Swim) << c.waypoints;
        EXPECT_EQ(AnimatorOf(p).currentState(), "Swim01") << c.waypoints;
        EXPECT_EQ(!p.agent->isStopped, c.swimsOff) << c.waypoints;
        if (c.swimsOff) {
            // After an arrival the route begins at waypoint 1.
            EXPECT_EQ(p.iNextPosition, 1);
            EXPECT_EQ(p.agent->destination(), p.positionList[1]);
            EXPECT_EQ(p.agent->speed, p.fSwimSpeed);
        }
    }
}

TEST(PersonPaths, StartUpSetsTheSpeedOfEachKindAndHeadsForTheTarget) {
    SchoolScene school;
    struct Case {
        PersonType type;
        float speed;  // what the agent runs at after start-up
    };
    // The speed of a newly made agent, which Staff and Animal are expected to keep because
    // start-up sets none for them.
    const float unchanged = NavAgent().speed;
    const Case cases[] = {{PersonType::Student, 2.0f},     {PersonType::Teacher, 3.2f},
                          {PersonType::Police, 4.1f},      {PersonType::Cat, 0.6f},
                          {PersonType::Staff, unchanged},  {PersonType::Animal, unchanged}};
    std::vector<Person*> persons;
    for (const Case& c : cases) {
        Person& p = school.AddPerson({"Person", c.type});
        // Four different values, so a kind that picked up another kind's speed would fail. They
        // must be set before the first Tick, when start-up copies them to the agent.
        p.studentSpeed = 2.0f;
        p.teacherSpeed = 3.2f;
        p.policeSpeed = 4.1f;
        p.catSpeed = 0.6f;
        persons.push_back(&p);
    }
    GameObject& gate = school.engine.scene().CreateObject("Gate");
    gate.transform().SetPosition(Vec3(12, 0, -4));
    // Only the last person, the Animal, gets a target; the first has none and must end up without
    // a destination.
    persons.back()->target = &gate;
    school.Tick();
    for (std::size_t i = 0; i < persons.size(); ++i)
        EXPECT_FLOAT_EQ(persons[i]->agent->speed, cases[i].speed) << int(cases[i].type);
    EXPECT_TRUE(persons.back()->agent->hasDestination());
    EXPECT_EQ(persons.back()->agent->destination(), Vec3(12, 0, -4));
    EXPECT_FALSE(persons.front()->agent->hasDestination());
}

}  // namespace
}  // namespace st::game::test
