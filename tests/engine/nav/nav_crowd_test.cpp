#include "engine/nav/nav_crowd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/log.h"
#include "nav_test_scene.h"

namespace st::nav {
namespace {

constexpr float kDt = 0.05f;

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

class NavCrowdTest : public ::testing::Test {
protected:
    void SetUp() override {
        mesh_ = test::BakeMesh(test::FloorWithWall(), test::TestSettings());
        ASSERT_TRUE(mesh_);
        crowd_ = MakeCrowd(NavCrowdSettings{});
        ASSERT_TRUE(crowd_);
    }
    std::unique_ptr<NavCrowd> MakeCrowd(const NavCrowdSettings& settings) {
        std::string error;
        auto crowd = NavCrowd::Create(*mesh_, settings, &error);
        EXPECT_TRUE(crowd) << error;
        return crowd;
    }
    glm::vec3 Pos(AgentId id) const { return crowd_->Position(id).value(); }
    // Steps until `done` holds or `max_frames` pass; `each` sees every frame.
    int Run(int max_frames, const std::function<bool()>& done, const std::function<void()>& each = {}) {
        for (int frame = 0; frame < max_frames; ++frame) {
            crowd_->Update(kDt);
            if (each) each();
            if (done()) return frame + 1;
        }
        return -1;
    }
    bool Reaches(AgentId id, glm::vec3 target, int max_frames, float within = 0.3f) {
        return Run(max_frames, [&] { return Flat(Pos(id), target) < within; }) > 0;
    }

    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
};

TEST_F(NavCrowdTest, ReachesADestinationAroundTheWall) {
    const AgentId id = crowd_->Add({5.0f, 0.0f, -5.0f}, AgentParams{});
    ASSERT_TRUE(id.valid());
    const glm::vec3 target{5.0f, 0.0f, 5.0f};
    ASSERT_TRUE(crowd_->SetDestination(id, target));
    crowd_->Update(kDt);
    EXPECT_TRUE(crowd_->HasPath(id).value());
    EXPECT_GT(crowd_->RemainingDistance(id).value(), 2.0f * 11.0f);  // around the west end, not through

    bool crossed_west_of_the_wall = false;
    glm::vec3 last = Pos(id);
    const int frames = Run(
        600, [&] { return Flat(Pos(id), target) < 0.2f; },
        [&] {
            const glm::vec3 p = Pos(id);
            EXPECT_FALSE(p.x > test::kWallWestEnd && std::abs(p.z) < 0.25f) << "inside the wall at " << p.x;
            if ((last.z < 0.0f) != (p.z < 0.0f)) crossed_west_of_the_wall = p.x < test::kWallWestEnd;
            last = p;
        });
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(crossed_west_of_the_wall);
    EXPECT_LT(crowd_->RemainingDistance(id).value(), 0.3f);
}

TEST_F(NavCrowdTest, DestinationsCanChangeAtAnyTimeAndBeCleared) {
    const AgentId id = crowd_->Add({-8.0f, 0.0f, -5.0f}, AgentParams{});
    crowd_->SetDestination(id, {8.0f, 0.0f, -5.0f});
    Run(20, [] { return false; });
    const glm::vec3 turn_back{-8.0f, 0.0f, -8.0f};
    crowd_->SetDestination(id, turn_back);
    EXPECT_TRUE(Reaches(id, turn_back, 200));

    crowd_->SetDestination(id, {8.0f, 0.0f, -8.0f});
    Run(20, [] { return false; });
    ASSERT_TRUE(crowd_->ClearDestination(id));
    EXPECT_FALSE(crowd_->HasPath(id).value());
    EXPECT_EQ(crowd_->RemainingDistance(id).value(), 0.0f);
    Run(40, [] { return false; });
    const glm::vec3 rest = Pos(id);
    Run(10, [] { return false; });
    EXPECT_LT(Flat(Pos(id), rest), 0.01f);
    EXPECT_LT(rest.x, 0.0f);
}

TEST_F(NavCrowdTest, StopHoldsAndResumeContinues) {
    const AgentId id = crowd_->Add({-8.0f, 0.0f, -5.0f}, AgentParams{});
    const glm::vec3 target{8.0f, 0.0f, -5.0f};
    crowd_->SetDestination(id, target);
    Run(20, [] { return false; });
    ASSERT_TRUE(crowd_->Stop(id));
    const glm::vec3 held = Pos(id);
    EXPECT_GT(held.x, -7.0f);
    EXPECT_EQ(glm::length(crowd_->Velocity(id).value()), 0.0f);
    Run(40, [] { return false; }, [&] { EXPECT_EQ(Pos(id), held); });
    EXPECT_TRUE(crowd_->HasPath(id).value());
    EXPECT_TRUE(crowd_->IsStopped(id).value());
    EXPECT_NEAR(crowd_->RemainingDistance(id).value(), Flat(held, target), 0.2f);

    ASSERT_TRUE(crowd_->Resume(id));
    EXPECT_TRUE(Reaches(id, target, 200));
}

TEST_F(NavCrowdTest, AStoppedAgentIsNotPushedAside) {
    const AgentId standing = crowd_->Add({0.0f, 0.0f, -5.0f}, AgentParams{});
    // A walker that does not steer around others brushes past the standing agent.
    AgentParams blind;
    blind.avoidance = false;
    const AgentId walker = crowd_->Add({-6.0f, 0.0f, -5.2f}, blind);
    crowd_->Stop(standing);
    const glm::vec3 held = Pos(standing);
    const glm::vec3 target{6.0f, 0.0f, -5.2f};
    crowd_->SetDestination(walker, target);
    EXPECT_TRUE(Reaches(walker, target, 300));
    EXPECT_EQ(Pos(standing), held);
}

TEST_F(NavCrowdTest, WarpMovesAndReplansToTheSameDestination) {
    const AgentId id = crowd_->Add({5.0f, 0.0f, -5.0f}, AgentParams{});
    const glm::vec3 target{5.0f, 0.0f, 5.0f};
    crowd_->SetDestination(id, target);
    Run(10, [] { return false; });
    ASSERT_TRUE(crowd_->Warp(id, {-8.0f, 0.5f, 8.0f}));
    EXPECT_LT(glm::distance(Pos(id), glm::vec3(-8.0f, 0.0f, 8.0f)), 0.15f);
    EXPECT_EQ(glm::length(crowd_->Velocity(id).value()), 0.0f);
    crowd_->Update(kDt);
    EXPECT_NEAR(crowd_->RemainingDistance(id).value(), Flat({-8.0f, 0.0f, 8.0f}, target), 0.5f);
    EXPECT_TRUE(Reaches(id, target, 200));

    LogCapture log;
    const glm::vec3 before = Pos(id);
    EXPECT_FALSE(crowd_->Warp(id, {50.0f, 0.0f, 50.0f}));
    EXPECT_EQ(Pos(id), before);
    EXPECT_EQ(log.Count("no navmesh near"), 1u);
}

TEST_F(NavCrowdTest, SpeedAndAccelerationAreRespected) {
    for (float speed : {1.0f, 2.5f, 6.0f}) {
        SCOPED_TRACE(speed);
        AgentParams params;
        params.speed = speed;
        params.acceleration = 4.0f;
        const AgentId id = crowd_->Add({-9.0f, 0.0f, -7.0f}, params);
        crowd_->SetDestination(id, {9.0f, 0.0f, -7.0f});
        glm::vec3 last = Pos(id);
        float elapsed = 0.0f;
        Run(20, [] { return false; }, [&] {
            elapsed += kDt;
            const glm::vec3 p = Pos(id);
            const float v = glm::length(crowd_->Velocity(id).value());
            EXPECT_LE(Flat(p, last), speed * kDt * 1.001f);
            EXPECT_LE(v, std::min(speed, 4.0f * elapsed) * 1.001f);  // ramps up at the acceleration
            last = p;
        });
        const float halfway = std::min(1.0f, 4.0f * 0.5f / speed);
        EXPECT_GE(glm::length(crowd_->Velocity(id).value()), speed * halfway * 0.9f);
        crowd_->Remove(id);
    }

    AgentParams params;
    params.acceleration = 100.0f;
    const AgentId id = crowd_->Add({-9.0f, 0.0f, -7.0f}, params);
    crowd_->SetDestination(id, {9.0f, 0.0f, -7.0f});
    Run(10, [] { return false; });
    ASSERT_TRUE(crowd_->SetSpeed(id, 1.5f));
    Run(5, [] { return false; });
    EXPECT_NEAR(glm::length(crowd_->Velocity(id).value()), 1.5f, 0.01f);
    const float x = Pos(id).x;
    Run(20, [] { return false; });
    EXPECT_NEAR(Pos(id).x - x, 1.5f * 20 * kDt, 0.05f);
}

TEST_F(NavCrowdTest, DestinationsOffTheMeshGoToTheNearestReachablePoint) {
    struct Case {
        const char* name;
        glm::vec3 start;
        glm::vec3 destination;
        PathStatus status;
    };
    const Case cases[] = {
        {"south of the floor", {5, 0, -5}, {5, 0, -14}, PathStatus::Complete},
        {"inside the wall", {2, 0, -5}, {2, 1, 0}, PathStatus::Complete},
        {"on the unreachable platform", {5, 0, 5}, {16, 0, 0}, PathStatus::Partial},
    };
    for (const Case& c : cases) {
        // Where the mesh says the walk should end.
        const NavPath path = mesh_->FindPath(c.start, c.destination);
        ASSERT_EQ(path.status, c.status) << c.name;
        const glm::vec3 end = path.points.back();
        ASSERT_GT(Flat(end, c.destination), 0.5f) << c.name;
        const AgentId id = crowd_->Add(c.start, AgentParams{});
        crowd_->SetDestination(id, c.destination);
        // Avoidance keeps an agent's radius off the mesh border, where these points lie.
        EXPECT_TRUE(Reaches(id, end, 300, AgentParams{}.radius + 0.1f))
            << c.name << ": ends at " << Pos(id).x << ", " << Pos(id).z << " not " << end.x << ", " << end.z;
        EXPECT_TRUE(crowd_->HasPath(id).value()) << c.name;
        crowd_->Remove(id);
    }

    LogCapture log;
    const AgentId id = crowd_->Add({5, 0, 5}, AgentParams{});
    crowd_->SetDestination(id, {200, 0, 0});
    Run(10, [] { return false; });
    EXPECT_FALSE(crowd_->HasPath(id).value());
    EXPECT_TRUE(std::isinf(crowd_->RemainingDistance(id).value()));
    EXPECT_LT(Flat(Pos(id), {5, 0, 5}), 0.01f);
    EXPECT_EQ(log.Count("no navmesh near it"), 1u);
}

TEST_F(NavCrowdTest, InvalidIdsAreReportedNotFollowed) {
    const AgentId removed = crowd_->Add({0, 0, -5}, AgentParams{});
    crowd_->Remove(removed);
    const AgentId reused = crowd_->Add({1, 0, -5}, AgentParams{});  // takes the removed one's slot
    ASSERT_EQ(reused.slot(), removed.slot());
    const AgentId never{};
    const AgentId out_of_range = AgentId::Make(999, 1);

    using Op = std::function<bool(NavCrowd&, AgentId)>;
    const std::pair<const char*, Op> ops[] = {
        {"Remove", [](NavCrowd& c, AgentId id) { return c.Remove(id); }},
        {"SetDestination", [](NavCrowd& c, AgentId id) { return c.SetDestination(id, {}); }},
        {"ClearDestination", [](NavCrowd& c, AgentId id) { return c.ClearDestination(id); }},
        {"SetSpeed", [](NavCrowd& c, AgentId id) { return c.SetSpeed(id, 1.0f); }},
        {"SetAcceleration", [](NavCrowd& c, AgentId id) { return c.SetAcceleration(id, 1.0f); }},
        {"Stop", [](NavCrowd& c, AgentId id) { return c.Stop(id); }},
        {"Resume", [](NavCrowd& c, AgentId id) { return c.Resume(id); }},
        {"Warp", [](NavCrowd& c, AgentId id) { return c.Warp(id, {}); }},
        {"Position", [](NavCrowd& c, AgentId id) { return c.Position(id).has_value(); }},
        {"Velocity", [](NavCrowd& c, AgentId id) { return c.Velocity(id).has_value(); }},
        {"HasPath", [](NavCrowd& c, AgentId id) { return c.HasPath(id).has_value(); }},
        {"IsStopped", [](NavCrowd& c, AgentId id) { return c.IsStopped(id).has_value(); }},
        {"RemainingDistance", [](NavCrowd& c, AgentId id) { return c.RemainingDistance(id).has_value(); }},
    };
    for (AgentId bad : {never, removed, out_of_range}) {
        EXPECT_FALSE(crowd_->Contains(bad));
        for (const auto& [name, op] : ops) {
            LogCapture log;
            EXPECT_FALSE(op(*crowd_, bad)) << name;
            const std::vector<std::string> errors = log.Errors();
            ASSERT_EQ(errors.size(), 1u) << name;
            EXPECT_NE(errors[0].find(std::string("NavCrowd::") + name), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("is not in the crowd"), std::string::npos) << errors[0];
        }
    }
    EXPECT_TRUE(crowd_->Contains(reused));
    EXPECT_EQ(crowd_->size(), 1);
    EXPECT_LT(Flat(Pos(reused), {1, 0, -5}), 0.01f);
}

TEST_F(NavCrowdTest, BadParametersAndPositionsAreRefused) {
    LogCapture log;
    AgentParams no_radius;
    no_radius.radius = 0.0f;
    EXPECT_FALSE(crowd_->Add({0, 0, -5}, no_radius).valid());
    EXPECT_FALSE(crowd_->Add({0, 30, -5}, AgentParams{}).valid());  // far above the floor
    EXPECT_FALSE(crowd_->Add({NAN, 0, -5}, AgentParams{}).valid());
    const AgentId id = crowd_->Add({0, 0, -5}, AgentParams{});
    EXPECT_FALSE(crowd_->SetSpeed(id, -1.0f));
    EXPECT_FALSE(crowd_->SetDestination(id, {INFINITY, 0, 0}));
    EXPECT_EQ(log.Errors().size(), 5u);
    EXPECT_EQ(crowd_->size(), 1);
}

TEST_F(NavCrowdTest, BadSettingsAreRefusedWithTheReason) {
    using Change = std::function<void(NavCrowdSettings&)>;
    const std::pair<Change, const char*> cases[] = {
        {[](NavCrowdSettings& s) { s.max_agents = 0; }, "max_agents"},
        {[](NavCrowdSettings& s) { s.initial_capacity = s.max_agents + 1; }, "initial_capacity"},
        {[](NavCrowdSettings& s) { s.initial_capacity = NavCrowd::kMaxDetailedAgents + 1; }, "initial_capacity"},
        {[](NavCrowdSettings& s) { s.max_agents = NavCrowd::kMaxAgents + 1; }, "max_agents"},
        {[](NavCrowdSettings& s) { s.max_agent_radius = NAN; }, "max_agent_radius"},
        {[](NavCrowdSettings& s) { s.path_iterations_per_update = 0; }, "path_iterations_per_update"},
        {[](NavCrowdSettings& s) { s.path_heuristic_weight = 0.5f; }, "path_heuristic_weight"},
        {[](NavCrowdSettings& s) { s.path_heuristic_weight = NAN; }, "path_heuristic_weight"},
        {[](NavCrowdSettings& s) { s.placement_extent.y = 0.0f; }, "placement_extent"},
        {[](NavCrowdSettings& s) { s.coarse_bands = {{3.0f, 2}, {2.0f, 4}}; }, "increasing"},
        {[](NavCrowdSettings& s) { s.coarse_bands = {{0.0f, 2}}; }, "increasing"},
        {[](NavCrowdSettings& s) { s.coarse_bands = {{INFINITY, 2}}; }, "increasing"},
        {[](NavCrowdSettings& s) { s.coarse_bands = {{2.0f, 0}}; }, "intervals"},
        {[](NavCrowdSettings& s) { s.coarse_bands = {{2.0f, 4}, {4.0f, 2}}; }, "not decrease"},
        {[](NavCrowdSettings& s) { s.coarse_outer_interval = NavCrowd::kMaxStepInterval + 1; }, "coarse_outer"},
        {[](NavCrowdSettings& s) { s.coarse_outer_interval = 3; }, "coarse_outer"},  // below the second band
    };
    for (const auto& [change, reason] : cases) {
        NavCrowdSettings settings;
        change(settings);
        std::string error;
        EXPECT_FALSE(NavCrowd::Create(*mesh_, settings, &error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    // Without bands every far agent steps at the outer interval; 1 is every update.
    NavCrowdSettings flat;
    flat.coarse_bands.clear();
    flat.coarse_outer_interval = 1;
    std::string error;
    EXPECT_TRUE(NavCrowd::Create(*mesh_, flat, &error)) << error;
}

TEST_F(NavCrowdTest, GrowsPastItsCapacityKeepingEveryAgentOnItsWay) {
    NavCrowdSettings settings;
    settings.initial_capacity = 2;
    settings.max_agents = 10;
    crowd_ = MakeCrowd(settings);
    std::vector<AgentId> ids;
    std::vector<glm::vec3> targets;
    for (int i = 0; i < 10; ++i) {
        const float z = -9.0f + 0.9f * float(i);
        if (std::abs(z) < 1.0f) continue;  // keep clear of the wall
        std::vector<glm::vec3> before;
        for (AgentId id : ids) before.push_back(Pos(id));
        ids.push_back(crowd_->Add({-9.0f, 0.0f, z}, AgentParams{}));
        ASSERT_TRUE(ids.back().valid());
        for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(Pos(ids[k]), before[k]);
        targets.push_back({9.0f, 0.0f, z});
        crowd_->SetDestination(ids.back(), targets.back());
        crowd_->Update(kDt);
    }
    EXPECT_GE(crowd_->capacity(), int(ids.size()));
    EXPECT_EQ(crowd_->size(), int(ids.size()));
    const int frames = Run(400, [&] {
        for (std::size_t k = 0; k < ids.size(); ++k)
            if (Flat(Pos(ids[k]), targets[k]) > 0.5f) return false;
        return true;
    });
    EXPECT_GT(frames, 0);

    while (crowd_->size() < settings.max_agents) ASSERT_TRUE(crowd_->Add({0, 0, 5}, AgentParams{}).valid());
    LogCapture log;
    EXPECT_FALSE(crowd_->Add({0, 0, 5}, AgentParams{}).valid());
    EXPECT_EQ(log.Count("the crowd is full"), 1u);
}

// A straight strip cut into many small tiles: the path is longer than one dtCrowd corridor.
TEST(NavCrowdLongPath, FollowsPathsLongerThanOneCorridor) {
    BakeInput input;
    test::AddFloor(input, 0.0f, -0.8f, 240.0f, 0.8f, 0.0f);
    BakeSettings settings = test::TestSettings();
    settings.cell_size = 0.1f;
    settings.tile_size = 8;
    std::unique_ptr<NavMesh> mesh = test::BakeMesh(input, settings);
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->polygon_count(), 300u);
    std::string error;
    auto crowd = NavCrowd::Create(*mesh, NavCrowdSettings{}, &error);
    ASSERT_TRUE(crowd) << error;
    AgentParams fast;
    fast.speed = 20.0f;
    fast.acceleration = 50.0f;
    const AgentId id = crowd->Add({1.0f, 0.0f, 0.0f}, fast);
    crowd->SetDestination(id, {239.0f, 0.0f, 0.0f});
    crowd->Update(kDt);
    EXPECT_NEAR(crowd->RemainingDistance(id).value(), 238.0f, 1.0f);
    for (int frame = 0; frame < 400 && crowd->Position(id)->x < 238.8f; ++frame) crowd->Update(kDt);
    EXPECT_GT(crowd->Position(id)->x, 238.8f);
}

// A town of blocks, where many routes are about as long: the weighted search needs fewer A*
// iterations than the shortest-path search (weight 1, the default) for a path across, and its
// path is at most the weight times the shortest.
TEST(NavCrowdPlanning, WeightedSearchPlansFasterWithinItsBound) {
    BakeInput input;
    test::AddFloor(input, 0.0f, 0.0f, 44.0f, 44.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            test::AddBox(input, {4.0f + 12.0f * float(i), 0.0f, 4.0f + 12.0f * float(j)},
                         {12.0f + 12.0f * float(i), 2.0f, 12.0f + 12.0f * float(j)});
    std::unique_ptr<NavMesh> mesh = test::BakeMesh(input, test::TestSettings());
    ASSERT_TRUE(mesh);
    const glm::vec3 from{2.0f, 0.0f, 2.0f}, to{42.0f, 0.0f, 42.0f};
    const NavPath shortest = mesh->FindPath(from, to);
    ASSERT_EQ(shortest.status, PathStatus::Complete);
    float shortest_length = 0.0f;
    for (std::size_t i = 1; i < shortest.points.size(); ++i)
        shortest_length += glm::distance(shortest.points[i - 1], shortest.points[i]);
    int updates[2] = {0, 0};
    const float weights[2] = {1.0f, 1.5f};
    for (int k = 0; k < 2; ++k) {
        NavCrowdSettings settings;
        settings.path_heuristic_weight = weights[k];
        settings.path_iterations_per_update = 8;
        std::string error;
        auto crowd = NavCrowd::Create(*mesh, settings, &error);
        ASSERT_TRUE(crowd) << error;
        const AgentId id = crowd->Add(from, AgentParams{});
        crowd->SetDestination(id, to);
        while (!crowd->HasPath(id).value() && updates[k] < 1000) {
            crowd->Update(kDt);
            ++updates[k];
        }
        const float length = crowd->RemainingDistance(id).value();
        EXPECT_GE(length, shortest_length * 0.99f) << weights[k];  // from where it stands after planning
        EXPECT_LE(length, shortest_length * weights[k] + 0.05f) << weights[k];
    }
    EXPECT_LT(updates[1], updates[0]);
}

// Outside the detail area agents walk their paths on their own: still around the wall, at
// their speed (over the time between two of their steps: every other update near the area,
// every 8 far from it), stopping and resuming, and handed back to dtCrowd when the area
// reaches them.
TEST_F(NavCrowdTest, AgentsOutsideTheDetailAreaStillFollowTheirPaths) {
    // The floor is 127 to 156 units from the area's centre: within two radii of 100, and more
    // than four of 10.
    for (const float area_radius : {100.0f, 10.0f}) {
        SCOPED_TRACE(area_radius);
        AgentParams params;
        params.speed = 2.0f;
        const AgentId id = crowd_->Add({5.0f, 0.0f, -5.0f}, params);
        const glm::vec3 target{5.0f, 0.0f, 5.0f};
        crowd_->SetDestination(id, target);
        crowd_->SetDetailArea({-100.0f, 0.0f, -100.0f}, area_radius);  // nobody in it
        float fastest = 0.0f;
        glm::vec3 last = Pos(id);
        int still = 0;
        bool held = false;
        const int frames = Run(
            600, [&] { return Flat(Pos(id), target) < 0.3f; },
            [&] {
                const glm::vec3 p = Pos(id);
                EXPECT_FALSE(p.x > test::kWallWestEnd - 0.1f && std::abs(p.z) < 0.3f) << p.x << ", " << p.z;
                ++still;
                if (p == last) return;
                fastest = std::max(fastest, Flat(p, last) / (float(still) * kDt));
                still = 0;
                last = p;
                if (!held && std::abs(p.z) < 0.5f && p.x < test::kWallWestEnd) {
                    held = true;
                    // Halfway: a stop holds it where it is, a resume goes on.
                    crowd_->Stop(id);
                    for (int i = 0; i < 10; ++i) crowd_->Update(kDt);
                    EXPECT_LT(Flat(Pos(id), p), 1e-3f);
                    crowd_->Resume(id);
                    last = Pos(id);
                }
            });
        EXPECT_GT(frames, 0);
        EXPECT_TRUE(held);
        EXPECT_LE(fastest, 2.0f * 1.02f);
        EXPECT_GT(fastest, 1.8f);

        // Back into full detail part way along a new trip: it carries on and arrives.
        crowd_->SetDestination(id, {5.0f, 0.0f, -5.0f});
        Run(40, [] { return false; });
        crowd_->SetDetailArea(glm::vec3(0.0f), 100.0f);
        EXPECT_TRUE(Reaches(id, {5.0f, 0.0f, -5.0f}, 600));
        crowd_->Remove(id);
    }
}

// dtCrowd holds only the agents in full detail: agents placed outside the area are not in it,
// one crossing the radius moves between dtCrowd and its own record, either way, with its
// position, velocity and path (no jump, no stop), and dtCrowd grows for the agents that come in
// and shrinks again when they leave.
TEST_F(NavCrowdTest, AgentsCrossingTheRadiusMoveInAndOutOfDtCrowdWithTheirCourse) {
    NavCrowdSettings settings;
    settings.initial_capacity = 4;
    crowd_ = MakeCrowd(settings);
    const glm::vec3 remote{-100.0f, 0.0f, -100.0f};
    crowd_->SetDetailArea(remote, 10.0f);
    std::vector<AgentId> ids;
    std::vector<glm::vec3> targets;
    for (int i = 0; i < 24; ++i) {
        const float x = -9.0f + 0.7f * float(i);
        ids.push_back(crowd_->Add({x, 0.0f, -8.0f}, AgentParams{}));
        ASSERT_TRUE(ids.back().valid());
        targets.push_back({x, 0.0f, 8.0f});  // round the wall's end
        crowd_->SetDestination(ids.back(), targets.back());
    }
    EXPECT_EQ(crowd_->capacity(), 4);
    Run(30, [] { return false; });

    auto switch_area = [&](const glm::vec3& center, float radius) {
        std::vector<glm::vec3> positions, velocities;
        for (AgentId id : ids) {
            positions.push_back(Pos(id));
            velocities.push_back(crowd_->Velocity(id).value());
        }
        crowd_->SetDetailArea(center, radius);
        crowd_->Due();  // sorts them into their new places
        for (std::size_t k = 0; k < ids.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_LT(glm::distance(Pos(ids[k]), positions[k]), 0.05f);
            EXPECT_EQ(crowd_->Velocity(ids[k]).value(), velocities[k]);
            EXPECT_GT(glm::length(velocities[k]), 0.5f);  // on their way
            EXPECT_TRUE(crowd_->HasPath(ids[k]).value());
        }
    };
    switch_area(glm::vec3(0.0f), 100.0f);  // all in
    EXPECT_GE(crowd_->capacity(), int(ids.size()));
    Run(20, [] { return false; });
    switch_area(remote, 10.0f);  // all out
    EXPECT_EQ(crowd_->capacity(), 4);
    Run(10, [] { return false; });
    switch_area(glm::vec3(0.0f), 100.0f);
    const int frames = Run(600, [&] {
        for (std::size_t k = 0; k < ids.size(); ++k)
            if (Flat(Pos(ids[k]), targets[k]) > 0.5f) return false;
        return true;
    });
    EXPECT_GT(frames, 0);
}

// A far agent walks each leg of its path straight and moves its corridor on only at the corners;
// whatever reads or replaces the corridor mid-leg starts from where the agent is: its remaining
// distance, a new destination (it turns back from where it stands, round the wall and without a
// jump, not from the corner it last passed, which sees the new destination straight through the
// wall) and the detail area reaching it (dtCrowd carries on from there).
TEST_F(NavCrowdTest, AFarAgentMidLegIsPlannedAndMeasuredFromWhereItIs) {
    // Small tiles: every leg crosses many polygons.
    BakeSettings small_tiles = test::TestSettings();
    small_tiles.tile_size = 8;
    mesh_ = test::BakeMesh(test::FloorWithWall(), small_tiles);
    ASSERT_TRUE(mesh_);
    crowd_ = MakeCrowd(NavCrowdSettings{});
    const glm::vec3 south_east{8.0f, 0.0f, -8.0f}, north_east{8.0f, 0.0f, 8.0f}, south_west{-8.0f, 0.0f, -8.0f};
    crowd_->SetDetailArea({-100.0f, 0.0f, -100.0f}, 100.0f);  // nobody in it; steps every other update
    AgentParams params;
    params.speed = 2.0f;
    const AgentId id = crowd_->Add(south_east, params);
    glm::vec3 last = Pos(id);
    int still = 0;
    float worst_jump = 0.0f;
    auto watch = [&] {
        const glm::vec3 p = Pos(id);
        EXPECT_FALSE(p.x > test::kWallWestEnd - 0.1f && std::abs(p.z) < 0.3f) << p.x << ", " << p.z;
        ++still;
        const float moved = Flat(last, p);
        if (moved == 0.0f) return;
        worst_jump = std::max(worst_jump, moved / (params.speed * kDt * float(still)));
        still = 0;
        last = p;
    };
    auto arrives = [&](const glm::vec3& at, int frames) {
        return Run(frames, [&] { return Flat(Pos(id), at) < 0.3f; }, watch) > 0;
    };

    // West along the wall, round its end, then east on a leg of 16 units: along it, what is left
    // shrinks by what the agent walked.
    crowd_->SetDestination(id, north_east);
    ASSERT_GT(Run(400, [&] { return Pos(id).z > 1.0f; }, watch), 0);
    glm::vec3 before = Pos(id);
    float left_before = crowd_->RemainingDistance(id).value();
    for (int check = 0; check < 3; ++check) {
        Run(20, [] { return false; }, watch);
        SCOPED_TRACE(check);
        const float left = crowd_->RemainingDistance(id).value();
        EXPECT_NEAR(left_before - left, Flat(before, Pos(id)), 0.02f);
        EXPECT_GT(Flat(before, Pos(id)), 1.0f);
        before = Pos(id);
        left_before = left;
    }

    crowd_->SetDestination(id, south_east);  // back round the wall's end
    EXPECT_TRUE(arrives(south_east, 600));

    crowd_->SetDestination(id, south_west);
    Run(60, [] { return false; }, watch);
    crowd_->SetDetailArea(Pos(id), 5.0f);
    EXPECT_TRUE(arrives(south_west, 400));
    EXPECT_LE(worst_jump, 1.02f);
}

// Far from the detail area, at a run and at the game's 10 frames per second: a hairpin around
// the wall's end (a stair landing, a doorway) and a seat-like destination inside an obstacle
// next to the mesh are reached about as soon as the path's length allows, and the agent ends
// within the persons' arrival distance (1) of a seat; one crossing the area on the way (in
// full detail around the wall's end) arrives too, and so do agents in each distance band of
// the coarse steps and crossing from one band to another. Changing mode or band makes no jump:
// no update moves an agent further than its speed allows in the time since it last moved (a
// far agent steps every few updates, by the time since its last step).
TEST_F(NavCrowdTest, FarAgentsTakeHairpinsAndReachSeatLikeDestinations) {
    // A detail area far south-west of the floor: its radius puts the floor (127 to 156 units
    // from the centre) into a band.
    const glm::vec3 remote{-100.0f, 0.0f, -100.0f};
    const glm::vec3 wall_end{test::kWallWestEnd, 0.0f, 0.0f};
    constexpr float kOuterBand = 10.0f, kSecondBand = 50.0f, kFirstBand = 100.0f;
    constexpr float kBandEdge = 70.0f;  // two radii out is 140: the paths below cross it
    struct Case {
        const char* name;
        float speed, dt;
        glm::vec3 start, destination;
        glm::vec3 area_center;
        float area_radius;
    };
    const Case cases[] = {
        {"hairpin at a walk, 20 updates a second", 2.0f, 0.05f, {-3, 0, -1.5f}, {-3, 0, 1.5f}, remote, kOuterBand},
        {"hairpin at a run, 10 updates a second", 6.0f, 0.1f, {-3, 0, -1.5f}, {-3, 0, 1.5f}, remote, kOuterBand},
        {"hairpin at a jog, from further east", 4.0f, 0.1f, {-2.5f, 0, -1.5f}, {-3, 0, 1.5f}, remote, kOuterBand},
        {"seat in the wall at a run", 6.0f, 0.1f, {-3, 0, -1.5f}, {-3, 0.5f, 0.3f}, remote, kOuterBand},
        {"seat across the floor at a run", 6.0f, 0.1f, {8, 0, -8}, {8, 0.5f, 0.3f}, remote, kOuterBand},
        {"seat across the floor, through the area", 2.0f, 0.1f, {8, 0, -8}, {8, 0.5f, 0.3f}, wall_end, 3.0f},
        {"hairpin at a run, every other update", 6.0f, 0.1f, {-3, 0, -1.5f}, {-3, 0, 1.5f}, remote, kFirstBand},
        {"hairpin at a run, every 4 updates", 6.0f, 0.1f, {-3, 0, -1.5f}, {-3, 0, 1.5f}, remote, kSecondBand},
        {"seat across the floor at a walk, every 4 updates", 2.0f, 0.05f, {8, 0, -8}, {8, 0.5f, 0.3f}, remote,
         kSecondBand},
        {"hairpin at a run across two bands", 6.0f, 0.1f, {-3, 0, -1.5f}, {-3, 0, 1.5f}, remote, kBandEdge},
        {"seat at a walk, into a band and out again", 2.0f, 0.05f, {8, 0, -8}, {8, 0.5f, 0.3f}, remote,
         kBandEdge},
    };
    for (const Case& c : cases) {
        crowd_->SetDetailArea(c.area_center, c.area_radius);
        const NavPath path = mesh_->FindPath(c.start, c.destination);
        ASSERT_EQ(path.status, PathStatus::Complete) << c.name;
        float length = 0.0f;
        for (std::size_t i = 1; i < path.points.size(); ++i) length += glm::distance(path.points[i - 1], path.points[i]);
        AgentParams params;
        params.speed = c.speed;
        const AgentId id = crowd_->Add(c.start, params);
        crowd_->SetDestination(id, c.destination);
        // The time the path takes at full speed, plus the start and a second to spare.
        const int allowed = int((length / c.speed + c.speed / params.acceleration + 1.0f) / c.dt);
        int frames = 0, still = 0;
        float worst_jump = 0.0f;  // the longest move over what the speed allows since the last
        glm::vec3 last = Pos(id);
        while (frames < allowed && Flat(Pos(id), path.points.back()) > 0.05f) {
            crowd_->Update(c.dt);
            ++frames;
            ++still;
            const float moved = Flat(last, Pos(id));
            if (moved == 0.0f) continue;
            worst_jump = std::max(worst_jump, moved / (c.speed * c.dt * float(still)));
            still = 0;
            last = Pos(id);
        }
        EXPECT_LT(frames, allowed) << c.name << ": at " << Pos(id).x << ", " << Pos(id).z << " after " << frames
                                   << " updates";
        EXPECT_LT(glm::distance(Pos(id), c.destination), 1.0f) << c.name;
        EXPECT_LE(worst_jump, 1.02f) << c.name;
        crowd_->Remove(id);
    }
}

}  // namespace
}  // namespace st::nav
