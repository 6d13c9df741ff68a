#pragma once
// PhysicsWorld::Impl: the Bullet world and the records behind the handles (internal to
// st_physics, shared by the collider and character halves of PhysicsWorld).
//
// Bullet set-up: a LayeredBroadphase with its hashed pair cache, a TriggerDispatcher and a
// btDiscreteDynamicsWorld. Only dynamic bodies are kept awake and have their bounds refreshed
// by the step: every other collider's bounds are set when it is placed by hand (Place). Step
// runs the full dynamics step only while a dynamic body exists; otherwise collision detection
// alone.
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/handle_pool.h"
#include "engine/physics/layered_broadphase.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/records.h"
#include "engine/physics/shape_factory.h"
#include "engine/physics/trigger_dispatcher.h"
#include "engine/physics/trigger_tracker.h"

namespace st::physics {

struct PhysicsWorld::Impl {
    explicit Impl(const WorldSettings& settings);
    ~Impl();

    // Builds the collision object for `record` (shape already set), stores it and adds it to the
    // world when enabled.
    ColliderId Insert(std::unique_ptr<ColliderRecord> record, const glm::vec3& position, const glm::quat& rotation);
    void Erase(ColliderId id);
    void AddToWorld(ColliderRecord& record);
    void RemoveFromWorld(ColliderRecord& record);
    void SetEnabled(ColliderRecord& record, bool enabled);
    void Place(ColliderRecord& record, const glm::vec3& position, const glm::quat& rotation);
    // Place, except that a move of a plain collision object that stays inside its broadphase tree
    // bounds is only kept in the record (see WritePendingPose).
    void PlaceLazily(ColliderRecord& record, const glm::vec3& position, const glm::quat& rotation);
    void UpdateBounds(ColliderRecord& record);
    // Notes what PlaceLazily needs of a new shape.
    static void NoteShapeBounds(ColliderRecord& record);
    Pose PoseOf(const ColliderRecord& record) const;
    // Swaps in a new shape (and centre offset), keeping the pose.
    void Reshape(ColliderRecord& record, BuiltShape built);

    // The broadphase pairs two colliders only when their roles need it (collision_groups.h)
    // and their layers meet.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    // Bullet's world, with its per-step passes over every collision object cut down to the
    // dynamic bodies: every other collider is placed by hand, and Place keeps its bounds.
    struct DynamicsWorld : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override;
        void saveKinematicState(btScalar dt) override;
        std::vector<btRigidBody*> bodies;  // the dynamic bodies in the world
    };

    TriggerTracker triggers;  // before the dispatcher, which feeds it
    PairFilter pair_filter;
    btDefaultCollisionConfiguration config;
    TriggerDispatcher dispatcher;
    LayeredBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;

    HandlePool<ColliderRecord, ColliderTag> colliders;
    HandlePool<CharacterRecord, CharacterTag> characters;
    std::vector<ColliderId> toggled;  // disabled since the last step
    int dynamic_in_world = 0;
};

bool IsFinite(const glm::vec3& v);
bool IsFinite(float v);
// Unit quaternion, or nullopt when q cannot be normalised.
std::optional<glm::quat> Normalised(const glm::quat& q);
void SetError(std::string* error, const std::string& text);

}  // namespace st::physics
