#pragma once
// LayeredBroadphase: Bullet's broadphase interface over several bounding-volume trees, one per
// (collision layer, role) of the colliders in it (internal to st_physics).
//
// Bullet's btDbvtBroadphase keeps every collider in one tree: a collider that leaves its
// enlarged bounds searches that tree for every near collider and hands each one to the pair
// filter, which rejects nearly all of them in a crowd whose layers meet only the player's. Here
// a moved collider searches only the trees whose colliders it may pair with (their roles want
// the pair, its mask holds their layer and some mask of theirs holds its own), so a person's
// sensor among ten thousand others looks at the player's tree alone. Rays, sweeps and box
// queries visit every tree (except those whose roles the query's groups leave out), and write a
// collider's pending pose (records.h) before they hand it to the query.
//
// Like Bullet's broadphase, a tree keeps each collider in bounds enlarged by a margin (and
// stretched ahead along its motion); a move within them costs nothing but storing the
// collider's own bounds. A pair stays in the cache while the two enlarged bounds meet.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace st::physics {

class LayeredBroadphase : public btBroadphaseInterface {
public:
    // margin: how far a moving collider's tree bounds reach beyond it; look_ahead: how many
    // times the way it went since they were last set they reach further ahead along its motion
    // (at most kMaxLookAhead margins, so that a teleport does not leave a long leaf behind).
    explicit LayeredBroadphase(btScalar margin, btScalar look_ahead);
    ~LayeredBroadphase() override;
    LayeredBroadphase(const LayeredBroadphase&) = delete;
    LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

    // The groups (collision_groups.h roles) that the next rayTest / aabbTest may report; trees
    // of other roles are not visited. Set by the caller around one query, ~0 otherwise.
    void SetQueryGroups(int groups) { query_groups_ = groups; }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    // Drops the pairs whose enlarged bounds no longer meet.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    // The bounds the tree keeps for `proxy` (one of this broadphase's).
    static void TreeBounds(const btBroadphaseProxy& proxy, btVector3& aabbMin, btVector3& aabbMax);

    // For tests and benchmarks: trees searched for pairs since construction.
    std::uint64_t TreeSearches() const { return tree_searches_; }

    static constexpr btScalar kMaxLookAhead = 4.0f;

private:
    struct Tree {
        btDbvt dbvt;
        std::uint32_t layer_bit = 0;
        int group = 0;               // the role's filter group
        int filter_mask = 0;         // the role's filter mask
        std::uint32_t met_layers = 0;  // union of its colliders' layer masks (while it has any)
        int size = 0;
    };
    struct Proxy : btBroadphaseProxy {
        btDbvtNode* leaf = nullptr;
        std::uint32_t layer_bit = 0;
        std::uint32_t layer_mask = 0;
        int tree = 0;
    };

    int TreeFor(std::uint32_t layer_bit, int group, int filter_mask);
    bool MayPair(const Proxy& proxy, const Tree& tree) const;
    // Adds the pairs of `proxy` with every collider whose tree bounds meet its own.
    void FindPairs(Proxy& proxy);

    btHashedOverlappingPairCache pairs_;
    std::vector<std::unique_ptr<Tree>> trees_;  // btDbvt must not move; never shrinks
    btNodeStack stack_;
    btAlignedObjectArray<const btDbvtNode*> ray_stack_;
    btScalar margin_;
    btScalar look_ahead_;
    int next_uid_ = 0;
    int query_groups_ = ~0;
    std::uint64_t tree_searches_ = 0;
};

}  // namespace st::physics
