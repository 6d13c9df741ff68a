// NavAgent on a baked scene: the component walks the crowd, follows its fields, and re-syncs
// with transforms set by hand.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/nav/nav_crowd.h"
#include "nav_scene_fixture.h"

namespace st::test {
namespace {

constexpr Vec3 kSouth{-2, 0, -5};
constexpr Vec3 kNorth{-2, 0, 5};  // across the wall from kSouth

// The wall's footprint widened by a margin (its half thickness is 0.25).
bool InsideWall(const Vec3& p, float margin) {
    return p.x > -6.0f - margin && p.x < 10.0f + margin && std::abs(p.z) < 0.25f + margin;
}

class NavAgentTest : public NavSceneTest {
protected:
    NavAgent& Start(const Vec3& at = kSouth, float radius = 0.5f) {
        auto scene = FloorWithWallScene();
        NavAgent& agent = AddAgent(*scene, at);
        agent.radius = radius;
        engine_.SetScene(std::move(scene));
        EXPECT_TRUE(nav().hasNavMesh()) << nav().lastBuild().error;
        return agent;
    }
    bool Reaches(NavAgent& agent, const Vec3& where, int frames, float within = 0.3f) {
        return RunUntil([&] { return FlatDistance(agent.transform().position(), where) < within; }, frames);
    }
};

TEST_F(NavAgentTest, WalksAroundTheWallTurningAlongItsVelocity) {
    NavAgent& agent = Start();
    ASSERT_TRUE(agent.SetDestination(kNorth));
    float west_most = 0.0f;
    bool faced_forward = false;
    const bool arrived = RunUntil(
        [&] {
            const Vec3 p = agent.transform().position();
            EXPECT_FALSE(InsideWall(p, 0.2f)) << p.x << ", " << p.z;
            west_most = std::min(west_most, p.x);
            const Vec3 v = agent.velocity();
            if (glm::length(v) > 1.0f)
                faced_forward |= glm::dot(agent.transform().forward(), glm::normalize(v)) > 0.95f;
            return FlatDistance(p, kNorth) < 0.3f;
        },
        600);
    EXPECT_TRUE(arrived);
    EXPECT_LT(west_most, -6.0f);  // it went round the wall's west end
    EXPECT_TRUE(faced_forward);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_TRUE(agent.hasDestination());  // arrival is the behaviours' call
    EXPECT_LT(agent.remainingDistance(), 0.3f);
}

TEST_F(NavAgentTest, StopHoldsAndResumeContinues) {
    struct Case {
        const char* name;
        void (*stop)(NavAgent&);
        void (*resume)(NavAgent&);
    };
    const Case cases[] = {
        {"calls", [](NavAgent& a) { a.Stop(); }, [](NavAgent& a) { a.Resume(); }},
        {"field", [](NavAgent& a) { a.isStopped = true; }, [](NavAgent& a) { a.isStopped = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavAgent& agent = Start();
        agent.SetDestination(kNorth);
        Run(40);
        c.stop(agent);
        Run(1);
        const Vec3 held = agent.transform().position();
        Run(60);
        EXPECT_LT(glm::length(agent.transform().position() - held), 1e-3f);
        EXPECT_EQ(agent.velocity(), Vec3(0));
        EXPECT_TRUE(agent.hasDestination());
        c.resume(agent);
        EXPECT_TRUE(Reaches(agent, kNorth, 600));
    }
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
    NavAgent& agent = Start();
    agent.SetDestination(kNorth);
    Run(10);
    ASSERT_TRUE(agent.Warp({-8, 0, 8}));
    EXPECT_LT(FlatDistance(agent.transform().position(), {-8, 0, 8}), 1e-3f);
    EXPECT_EQ(agent.velocity(), Vec3(0));
    EXPECT_TRUE(Reaches(agent, kNorth, 300));

    LogCapture log;
    const Vec3 before = agent.transform().position();
    EXPECT_FALSE(agent.Warp({40, 0, 40}));  // no mesh there
    EXPECT_EQ(agent.transform().position(), before);
    EXPECT_TRUE(log.Contains("no navmesh near"));
}

TEST_F(NavAgentTest, SpeedIsRespectedAndChangesTakeEffect) {
    NavAgent& agent = Start({-9, 0, -5});
    agent.speed = 1.5f;
    agent.SetDestination({9, 0, -5});
    float fastest = 0.0f;
    Vec3 last = agent.transform().position();
    for (int i = 0; i < 240; ++i) {
        engine_.Tick();
        const Vec3 p = agent.transform().position();
        fastest = std::max(fastest, FlatDistance(p, last) * 60.0f);
        last = p;
    }
    EXPECT_LE(fastest, 1.5f * 1.02f);
    EXPECT_GE(fastest, 1.4f);
    agent.speed = 3.0f;
    fastest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        engine_.Tick();
        fastest = std::max(fastest, glm::length(agent.velocity()));
    }
    EXPECT_GT(fastest, 2.5f);
    EXPECT_LE(fastest, 3.0f * 1.02f);
}

TEST_F(NavAgentTest, DeactivationLeavesTheCrowdAndReactivationRejoinsWithTheDestination) {
    NavAgent& agent = Start();
    agent.SetDestination(kNorth);
    Run(30);
    ASSERT_EQ(nav().crowd()->size(), 1);
    agent.gameObject().SetActive(false);
    EXPECT_EQ(nav().crowd()->size(), 0);
    EXPECT_EQ(nav().AgentCount(), 0u);
    const Vec3 parked = agent.transform().position();
    Run(30);
    EXPECT_EQ(agent.transform().position(), parked);

    agent.gameObject().SetActive(true);
    EXPECT_EQ(nav().crowd()->size(), 1);
    EXPECT_TRUE(agent.hasDestination());
    EXPECT_TRUE(Reaches(agent, kNorth, 600));
}

TEST_F(NavAgentTest, PositionSetByHandResyncsButATurnDoesNot) {
    NavAgent& agent = Start();
    agent.SetDestination(kNorth);
    Run(30);
    // A snap by a behaviour: the agent carries on from there, not from where the crowd had it.
    agent.transform().SetPosition({-8, 0, 6});
    Run(1);
    EXPECT_LT(FlatDistance(agent.transform().position(), {-8, 0, 6}), 0.1f);
    // Turning the object by hand leaves the agent where it is.
    Run(5);
    const Vec3 here = agent.transform().position();
    agent.transform().SetEulerAngles({0, 180, 0});
    Run(1);
    EXPECT_LT(FlatDistance(agent.transform().position(), here), 0.1f);
    EXPECT_TRUE(Reaches(agent, kNorth, 300));
}

TEST_F(NavAgentTest, ASnapBesideTheMeshStaysExactUntilTheAgentMovesOn) {
    NavAgent& agent = Start();
    agent.Stop();
    // Against the wall, inside the border the bake keeps free for the agent's radius: the crowd
    // agent stands on the nearest mesh point, the object stays exactly where it was put.
    const Vec3 seat{-2, 0, -0.3f};
    agent.transform().SetPosition(seat);
    Run(20);
    EXPECT_EQ(agent.transform().position(), seat);
    agent.Resume();
    agent.SetDestination(kSouth);
    EXPECT_TRUE(Reaches(agent, kSouth, 300));
}

TEST_F(NavAgentTest, DestinationsOffTheMeshLeadToTheNearestReachablePoint) {
    struct Case {
        const char* name;
        Vec3 destination;
        Vec3 expected;  // the reachable point nearest the destination
    };
    // The bake's radius is 0.3: the walkable floor ends about 0.3 inside its edges and the wall's.
    const Case cases[] = {
        {"beyond the north edge", {-2, 0, 14}, {-2, 0, 9.7f}},
        {"inside the wall, nearer its north face", {2, 1, 0.1f}, {2, 0, 0.55f}},
        // The platform point nearest the destination is (16, -1.7); the floor's nearest to it
        // is on its east edge.
        {"on the unreachable platform", {16, 0, -5}, {9.7f, 0, -1.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavAgent& agent = Start({-2, 0, 5}, 0.3f);
        ASSERT_TRUE(agent.SetDestination(c.destination));
        Run(900);
        EXPECT_TRUE(agent.hasPath());
        EXPECT_LT(glm::length(agent.velocity()), 0.1f);
        // The mesh's own answer lies near the expected point (its border is simplified a little);
        // the agent stands within its radius of it (avoidance keeps agents off the border).
        const Vec3 end = nav().navMesh()->FindPath({-2, 0, 5}, c.destination).points.back();
        EXPECT_LT(FlatDistance(end, c.expected), 0.5f) << end.x << ", " << end.z;
        const Vec3 p = agent.transform().position();
        EXPECT_LT(FlatDistance(p, end), 0.35f) << p.x << ", " << p.z;
    }
}

// The heading of a walker, taken from its velocity without trigonometry: the same rotation as
// the yaw atan2 gives, in every quadrant, on the axes, facing -Z with a hair of x either side
// (where the plain half-angle form cancels out), for tiny turns and any length or height.
TEST(NavAgentHeading, YawTowardIsTheRotationOfTheHorizontalDirection) {
    const Vec3 directions[] = {
        {0, 0, 1},    {1, 0, 0},     {0, 0, -1},   {-1, 0, 0},       {3, 0, 4},           {-3, 0, 4},
        {3, 0, -4},   {-3, 0, -4},   {1e-7f, 0, -1}, {-1e-7f, 0, -1}, {1e-6f, 0, 1},       {-2e-5f, 0, 1},
        {0, 5, -2e-3f}, {250, -3, 0.5f}, {-0.01f, 9, -0.02f}, {1e-3f, 0, -1e3f}, {-1e3f, 0, 1e-3f},
    };
    for (const Vec3& d : directions) {
        const Quat q = YawToward(d);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f) << d.x << ", " << d.z;
        EXPECT_EQ(q.x, 0.0f);
        EXPECT_EQ(q.z, 0.0f);
        const double yaw = std::atan2(double(d.x), double(d.z));
        const Quat reference(float(std::cos(yaw / 2)), 0.0f, float(std::sin(yaw / 2)), 0.0f);
        EXPECT_GT(std::abs(glm::dot(q, reference)), 1.0f - 1e-6f) << d.x << ", " << d.z;
        const Vec3 forward = q * Vec3(0, 0, 1);
        const Vec3 flat = glm::normalize(Vec3(d.x, 0, d.z));
        EXPECT_LT(glm::length(forward - flat), 2e-6f) << d.x << ", " << d.z;
    }
}

TEST(NavAgentStraight, SceneWithoutNavGeometryWalksStraight) {
    Engine engine(EngineConfig{.deterministic = true, .fixed_frame_dt = 1.0f / 60.0f});
    auto scene = std::make_unique<Scene>("Plain");
    GameObject& o = scene->CreateObject("Walker");
    NavAgent& agent = o.AddComponent<NavAgent>();
    engine.SetScene(std::move(scene));
    agent.SetDestination({0, 0, 2});
    for (int i = 0; i < 120; ++i) engine.Tick();
    EXPECT_FALSE(engine.System<NavSystem>().hasNavMesh());
    EXPECT_LT(glm::length(agent.transform().position() - Vec3(0, 0, 2)), 1e-3f);
}

}  // namespace
}  // namespace st::test
