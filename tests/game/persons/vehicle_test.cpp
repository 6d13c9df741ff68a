// A vehicle's automatic operation along its stops.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/persons/vehicle.h"
#include "game/persons/vehicle_route.h"

namespace st::game {
namespace {

// Runs one bus on a fixed 0.01 s frame, so full speed of 16 units a second is 0.16 units a tick
// and positions can be worked out by counting frames.
class VehicleTest : public ::testing::Test {
protected:
    VehicleTest() {
        EngineConfig config;
        config.deterministic = true;
        config.fixed_frame_dt = 0.01f;
        engine = std::make_unique<Engine>(config);
        object = &engine->scene().CreateObject("Bus");
        bus = &object->AddComponent<Vehicle>();
        bus->vehicleType = VehicleType::Bus;
        bus->isAutomaticOperation = true;
    }
    // The range list always gets one entry per stop, while waits is passed on as given, so a test
    // can make the stop times alone too short.
    void Route(std::vector<Vec3> stops, std::vector<float> waits) {
        bus->positionList = List<Vec3>(stops);
        bus->positionRangeList = List<Vec3>(std::vector<Vec3>(stops.size(), Vec3(1)));
        bus->stoptimeList = List<float>(waits);
    }
    Vec3 Position() const { return object->transform().position(); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Tick();
    }

    std::unique_ptr<Engine> engine;
    GameObject* object = nullptr;
    Vehicle* bus = nullptr;
};

TEST_F(VehicleTest, SixteenUnitsASecondUntilFourAwayThenSlowing) {
    object->transform().SetPosition(Vec3(40, 0, 0));
    Route({Vec3(0, 0, 0)}, {0});
    Tick();  // start-up faces stop 0; the first frame drives
    EXPECT_NEAR(Position().x, 40 - 16 * 0.01f, 1e-4f);
    EXPECT_NEAR(object->transform().forward().x, -1.0f, 1e-4f);
    Tick(149);  // 1.5 s: 24 units covered
    EXPECT_NEAR(Position().x, 16.0f, 1e-3f);
    // 75 frames cover 12 units, from 16 to 4. The 76th moves 4 x 4 x 0.01 = 0.16, to 3.84: at 4
    // units both speed rules give 16 a second, so there is no jump between them.
    Tick(76);  // 4 from the stop after 2.25 s, then the first step inside
    EXPECT_NEAR(Position().x, 3.84f, 1e-2f);
    const float before = Position().x;
    Tick();
    const float step = before - Position().x;
    // From 3.84 the step is 4 x 3.84 x 0.01 = 0.1536, just under the full 0.16.
    EXPECT_NEAR(step, 4 * before * 0.01f, 1e-4f);  // closing at 4 x the way left per second
    EXPECT_LT(step, 16 * 0.01f);
}

TEST_F(VehicleTest, DiagonalLegRunsFasterThanAnAxisOne) {
    Route({Vec3(100, 0, 100)}, {0});
    Tick(2);
    // The speed limit applies to x and z separately: two frames move 0.32 on each, about 0.453
    // along the diagonal.
    EXPECT_NEAR(glm::length(Position()), 2 * 16 * 0.01f * std::sqrt(2.0f), 1e-3f);
}

TEST_F(VehicleTest, OneStopRouteArrivesAndStays) {
    object->transform().SetPosition(Vec3(3, 0, 0));
    Route({Vec3(0, 0, 0)}, {0.5f});
    Tick(50);  // waits 0.5 s before setting off
    EXPECT_NEAR(Position().x, 3.0f, 1e-5f);
    // Starting inside the slowing zone, each frame leaves 96% of the way, so 3 units fall below
    // the arrival distance of 1 after about 27 frames. Without the snap the bus would only creep
    // closer.
    Tick(200);
    EXPECT_EQ(Position(), Vec3(0, 0, 0));  // snapped onto the stop
    // The stop after the only one is stop 0 again, so index and stop time come from the same entry
    // and the bus has nowhere to go.
    EXPECT_EQ(bus->iNextPosition, 0);
    EXPECT_FLOAT_EQ(bus->currentStopTime, 0.5f);
    Tick(500);
    EXPECT_EQ(Position(), Vec3(0, 0, 0));
}

TEST_F(VehicleTest, StopTimeZeroLeavesInTheFrameOfArrival) {
    object->transform().SetPosition(Vec3(0, 0, 0));
    Route({Vec3(0, 0, 0), Vec3(10, 0, 0)}, {0, 0});
    Tick();  // arrives at stop 0 at once, turns to stop 1 and drives in the same frame
    EXPECT_EQ(bus->iNextPosition, 1);
    EXPECT_EQ(bus->nextPosition, Vec3(10, 0, 0));
    EXPECT_NEAR(Position().x, 16 * 0.01f, 1e-5f);
    EXPECT_NEAR(object->transform().forward().x, 1.0f, 1e-4f);
}

TEST_F(VehicleTest, WaitsTheStopTimeOfTheNextStop) {
    Route({Vec3(0, 0, 0), Vec3(2, 0, 0)}, {0, 1.0f});  // at stop 0 it waits entry 1
    // The bus starts on stop 0, whose own wait is 0, so it arrives at once and takes up the wait
    // of entry 1.
    Tick(2);
    EXPECT_EQ(bus->iNextPosition, 1);
    EXPECT_FLOAT_EQ(bus->currentStopTime, 1.0f);
    Tick(98);
    EXPECT_EQ(Position(), Vec3(0, 0, 0));
    // The departure is bracketed between frames 100 and 103 instead of tied to one frame, because
    // adding up 0.01 in floats need not reach 1.0 exactly.
    Tick(3);
    EXPECT_GT(Position().x, 0.0f);
}

TEST_F(VehicleTest, BrokenRouteIsReportedOnceAndTheVehicleStays) {
    object->transform().SetPosition(Vec3(5, 0, 0));
    Route({Vec3(0, 0, 0), Vec3(9, 0, 0)}, {0});  // one stop time for two stops
    LogCapture log;
    Tick(20);
    // Twenty frames give one line, so the report is not repeated each frame.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(Position(), Vec3(5, 0, 0));

    Vehicle& empty = engine->scene().CreateObject("Car").AddComponent<Vehicle>();
    empty.isAutomaticOperation = true;  // no stops at all
    Tick(5);
    // Exactly one more line: the car reports its empty route once, and the bus adds nothing in
    // these frames.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(empty.transform().position(), Vec3(0, 0, 0));
}

TEST_F(VehicleTest, ClearingAutomaticOperationFreezesAndSettingItResumes) {
    object->transform().SetPosition(Vec3(40, 0, 0));
    Route({Vec3(0, 0, 0)}, {0});
    Tick(10);
    bus->isAutomaticOperation = false;
    const Vec3 frozen = Position();
    Tick(10);
    EXPECT_EQ(Position(), frozen);
    bus->isAutomaticOperation = true;
    Tick();
    // Only the direction is checked: the bus goes on from where it froze, toward stop 0 at lower
    // x.
    EXPECT_LT(Position().x, frozen.x);
}

TEST(VehicleRoute, NextStopWrapsAndSurvivesBadIndices) {
    EXPECT_EQ(NextStopIndex(0, 3), 1);
    EXPECT_EQ(NextStopIndex(2, 3), 0);
    EXPECT_EQ(NextStopIndex(0, 1), 0);
    EXPECT_EQ(NextStopIndex(-4, 3), 0);
    // Modulo would give 1 here, since 100 = 33 x 3 + 1; an index outside the route goes back to
    // the first stop instead.
    EXPECT_EQ(NextStopIndex(99, 3), 0);
    EXPECT_TRUE(VehicleArrived(Vec3(0.99f, 0, 0), Vec3(0)));
    // The arrival distance is exclusive: exactly 1 unit away has not arrived yet.
    EXPECT_FALSE(VehicleArrived(Vec3(1, 0, 0), Vec3(0)));
}

}  // namespace
}  // namespace st::game
