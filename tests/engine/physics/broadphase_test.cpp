// The broadphase against a direct test of every pair: many spheres of every role in a few
// layers with mixed masks walk, run, jump across the world, are switched off and on, removed and
// added again; after each step the overlapping trigger pairs the world reports must be exactly
// those that the shapes, roles, layers and enabled flags call for, and rays must meet the first
// sphere in their way.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace st::physics {
namespace {

constexpr float kDt = 0.02f;
constexpr float kHalfWorld = 20.0f;
// Pairs this close to touching may go either way in floating point; they are not judged.
constexpr float kUndecided = 1.0e-3f;

struct Body {
    ColliderId id;
    std::uint64_t user = 0;
    BodyKind kind = BodyKind::Kinematic;
    bool trigger = false;
    int layer = 0;
    std::uint32_t mask = kAllLayers;
    float radius = 1.0f;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    bool enabled = true;
};

using Pair = std::pair<std::uint64_t, std::uint64_t>;

class BroadphaseAgainstEveryPair : public ::testing::Test {
protected:
    glm::vec3 Anywhere() {
        std::uniform_real_distribution<float> where(-kHalfWorld, kHalfWorld);
        std::uniform_real_distribution<float> height(-2.0f, 2.0f);
        return {where(rng), height(rng), where(rng)};
    }

    void Add(Body& body) {
        ColliderDesc desc = test::Sphere(body.position, body.radius, body.kind, body.trigger, body.user);
        desc.layer = body.layer;
        desc.layer_mask = body.mask;
        desc.enabled = body.enabled;
        body.id = world.AddCollider(desc);
        ASSERT_FALSE(body.id.IsNull());
    }

    Body MakeBody(std::uint64_t user) {
        std::uniform_int_distribution<int> role(0, 3), layer(0, 3), mask(0, 15);
        std::uniform_real_distribution<float> radius(0.3f, 2.0f), speed(-0.3f, 0.3f);
        Body body;
        body.user = user;
        switch (role(rng)) {
            case 0: body.kind = BodyKind::Static; break;
            case 1: body.kind = BodyKind::Static; body.trigger = true; break;
            case 2: body.kind = BodyKind::Kinematic; break;
            default: body.kind = BodyKind::Kinematic; body.trigger = true; break;
        }
        body.layer = layer(rng);
        // Half of them meet every layer (the default), the rest a few.
        body.mask = (user % 2 == 0) ? kAllLayers : std::uint32_t(mask(rng));
        body.radius = radius(rng);
        body.position = Anywhere();
        if (body.kind != BodyKind::Static) {
            // A few run: they leave any enlarged bounds within a step or two.
            const float scale = (user % 7 == 0) ? 8.0f : 1.0f;
            body.velocity = glm::vec3(speed(rng), 0.1f * speed(rng), speed(rng)) * scale;
        }
        return body;
    }

    // What the world should report after a step: the unordered pairs (low user, high user), and
    // those too close to touching to judge.
    void Expected(std::set<Pair>& wanted, std::set<Pair>& undecided) const {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                const Body& a = bodies[i];
                const Body& b = bodies[j];
                if (!a.enabled || !b.enabled || !(a.trigger || b.trigger)) continue;
                if (a.kind == BodyKind::Static && b.kind == BodyKind::Static) continue;
                if ((a.mask & LayerBit(b.layer)) == 0 || (b.mask & LayerBit(a.layer)) == 0) continue;
                const float gap = glm::distance(a.position, b.position) - (a.radius + b.radius);
                const Pair pair = std::minmax(a.user, b.user);
                if (std::abs(gap) < kUndecided) undecided.insert(pair);
                else if (gap < 0.0f) wanted.insert(pair);
            }
        }
    }

    // The first sphere a ray meets (rays see every enabled collider, whatever its layer), or
    // nullopt; `clear` is false when floating point may decide either way (grazing rays, an
    // origin on a surface, two surfaces at nearly the same distance).
    std::optional<std::uint64_t> FirstOnRay(const glm::vec3& origin, const glm::vec3& dir, float length,
                                            bool& clear) const {
        clear = true;
        std::optional<std::uint64_t> first;
        float best = length, second = length;
        for (const Body& b : bodies) {
            if (!b.enabled) continue;
            const glm::vec3 to_centre = b.position - origin;
            const float inside = glm::length(to_centre) - b.radius;
            if (std::abs(inside) < kUndecided) clear = false;
            if (inside <= 0.0f) continue;  // a collider holding the origin is not hit
            const float along = glm::dot(to_centre, dir);
            const float miss2 = glm::dot(to_centre, to_centre) - along * along;
            const float r2 = b.radius * b.radius;
            if (std::abs(miss2 - r2) < 1.0e-2f * r2) clear = false;
            if (along <= 0.0f || miss2 >= r2) continue;
            const float t = along - std::sqrt(r2 - miss2);
            if (t < best) {
                second = best;
                best = t;
                first = b.user;
            } else if (t < second) {
                second = t;
            }
        }
        if (second - best < 1.0e-2f || std::abs(best - length) < 1.0e-2f) clear = false;
        return first;
    }

    std::set<Pair> Reported() const {
        std::set<Pair> reported;
        for (const TriggerEvent& e : world.TriggerEvents())
            if (e.phase != TriggerPhase::Exit) reported.insert(std::minmax(e.collider_user, e.other_user));
        return reported;
    }

    std::mt19937 rng{20261225};
    PhysicsWorld world;
    std::vector<Body> bodies;
};

TEST_F(BroadphaseAgainstEveryPair, ReportsExactlyTheOverlapsTheShapesLayersAndRolesCallFor) {
    constexpr int kBodies = 160, kSteps = 150;
    for (int i = 0; i < kBodies; ++i) bodies.push_back(MakeBody(std::uint64_t(i + 1)));
    for (Body& body : bodies) Add(body);

    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    std::uint64_t next_user = kBodies + 1;
    std::size_t judged = 0;
    int rays_hit = 0;
    for (int step = 0; step < kSteps; ++step) {
        for (Body& body : bodies) {
            const float roll = chance(rng);
            if (roll < 0.005f) {
                // Off and on again where it stands: it rejoins at its latest pose.
                ASSERT_TRUE(world.SetEnabled(body.id, false));
                ASSERT_TRUE(world.SetEnabled(body.id, body.enabled));
                continue;
            }
            if (roll < 0.01f) {
                body.enabled = !body.enabled;
                ASSERT_TRUE(world.SetEnabled(body.id, body.enabled));
            } else if (roll < 0.015f) {
                ASSERT_TRUE(world.Remove(body.id));
                body = MakeBody(next_user++);
                Add(body);
                continue;
            }
            const bool jump = roll > 0.985f;  // a teleport, statics included (placed by hand)
            if (body.kind == BodyKind::Static && !jump) continue;
            body.position = jump ? Anywhere() : body.position + body.velocity;
            // Walkers turn back at the edge of the world.
            for (int axis : {0, 2})
                if (std::abs(body.position[axis]) > kHalfWorld) body.velocity[axis] = -body.velocity[axis];
            ASSERT_TRUE(world.SetPose(body.id, body.position, glm::quat(1, 0, 0, 0)));
        }
        ASSERT_TRUE(world.Step(kDt));
        std::set<Pair> wanted, undecided;
        Expected(wanted, undecided);
        std::set<Pair> reported = Reported();
        for (const Pair& p : undecided) reported.erase(p);
        judged += wanted.size();
        ASSERT_EQ(reported, wanted) << "step " << step;

        // Rays and pose reads see the latest poses, however small the last move was.
        for (int ray = 0; ray < 6; ++ray) {
            const glm::vec3 origin = Anywhere();
            const glm::vec3 dir = glm::normalize(Anywhere() - origin);
            bool clear = true;
            const std::optional<std::uint64_t> expected = FirstOnRay(origin, dir, 30.0f, clear);
            if (!clear) continue;
            const std::optional<RayHit> hit = world.RayCast(origin, dir, 30.0f, true);
            ASSERT_EQ(hit.has_value(), expected.has_value()) << "step " << step << " ray " << ray;
            if (hit) {
                ASSERT_EQ(hit->user, *expected) << "step " << step << " ray " << ray;
                ++rays_hit;
            }
        }
        const Body& sample = bodies[std::size_t(step) % bodies.size()];
        const std::optional<Pose> pose = world.GetPose(sample.id);
        ASSERT_TRUE(pose);
        EXPECT_LT(glm::distance(pose->position, sample.position), 1.0e-4f);
    }
    EXPECT_GT(rays_hit, kSteps);
    // The scene is crowded enough to have many pairs to judge.
    EXPECT_GT(judged, std::size_t(kSteps) * 10);
}

// A small move (one that stays inside the broadphase's bounds of the collider) followed by each
// way of looking at the collider: each one sees the new pose.
TEST(BroadphaseSmallMoves, AreSeenByWhateverLooksNext) {
    enum class Then { Step, Ray, Pose, RejoinThenStep, ReshapeThenStep };
    for (Then then : {Then::Step, Then::Ray, Then::Pose, Then::RejoinThenStep, Then::ReshapeThenStep}) {
        SCOPED_TRACE(int(then));
        PhysicsWorld world;
        const ColliderId sensor = world.AddCollider(test::Sphere({0, 0, 0}, 1.0f, BodyKind::Kinematic, true, 1));
        world.AddCollider(test::Sphere({7.8f, 0, 0}, 1.0f, BodyKind::Static, false, 2));
        // Out of the bounds it was added with: the broadphase gives it room, most of it ahead.
        ASSERT_TRUE(world.SetPose(sensor, {2.0f, 0, 0}, glm::quat(1, 0, 0, 0)));
        ASSERT_TRUE(world.Step(kDt));
        ASSERT_TRUE(world.TriggerEvents().empty());
        ASSERT_TRUE(world.SetPose(sensor, {6.0f, 0, 0}, glm::quat(1, 0, 0, 0)));  // now 0.2 into the other
        const std::vector<std::string> entered{"1>2 enter", "2>1 enter"};
        switch (then) {
            case Then::Step:
                ASSERT_TRUE(world.Step(kDt));
                EXPECT_EQ(test::Describe(world.TriggerEvents()), entered);
                break;
            case Then::Ray: {
                const std::optional<RayHit> hit = world.RayCast({-5, 0, 0}, {1, 0, 0}, 20.0f, true);
                ASSERT_TRUE(hit);
                EXPECT_EQ(hit->user, 1u);
                EXPECT_NEAR(hit->distance, 10.0f, 1.0e-4f);
                break;
            }
            case Then::Pose:
                EXPECT_NEAR(world.GetPose(sensor)->position.x, 6.0f, 1.0e-6f);
                break;
            case Then::RejoinThenStep:
                ASSERT_TRUE(world.SetEnabled(sensor, false));
                ASSERT_TRUE(world.SetEnabled(sensor, true));
                ASSERT_TRUE(world.Step(kDt));
                EXPECT_EQ(test::Describe(world.TriggerEvents()), entered);
                break;
            case Then::ReshapeThenStep:
                ASSERT_TRUE(world.SetShape(sensor, ShapeDesc::MakeSphere(1.0f)));
                ASSERT_TRUE(world.Step(kDt));
                EXPECT_EQ(test::Describe(world.TriggerEvents()), entered);
                break;
        }
    }
}

}  // namespace
}  // namespace st::physics
