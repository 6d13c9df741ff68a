#include "engine/physics/layered_broadphase.h"

#include <algorithm>

#include "engine/physics/collision_groups.h"
#include "engine/physics/records.h"

namespace st::physics {
namespace {

constexpr int kStaticGroups = GroupBit(Role::StaticSolid) | GroupBit(Role::StaticTrigger);

// Hands every leaf a tree search finds to the pair cache as a pair with `self`.
struct PairCollector : btDbvt::ICollide {
    PairCollector(btOverlappingPairCache& pairs, btBroadphaseProxy* self) : pairs(pairs), self(self) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
        if (other != self) pairs.addOverlappingPair(self, other);
    }
    btOverlappingPairCache& pairs;
    btBroadphaseProxy* self;
};

// Hands every leaf a query reaches to its callback, with the collider's latest pose.
btBroadphaseProxy* Reached(const btDbvtNode* leaf) {
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    if (proxy->m_clientObject) WritePendingPoseOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return proxy;
}

struct RayTester : btDbvt::ICollide {
    explicit RayTester(btBroadphaseRayCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(Reached(leaf)); }
    btBroadphaseRayCallback& callback;
};

struct AabbTester : btDbvt::ICollide {
    explicit AabbTester(btBroadphaseAabbCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(Reached(leaf)); }
    btBroadphaseAabbCallback& callback;
};

}  // namespace

LayeredBroadphase::LayeredBroadphase(btScalar margin, btScalar look_ahead)
    : margin_(margin), look_ahead_(look_ahead) {}

LayeredBroadphase::~LayeredBroadphase() {
    // The world removes its objects first; whatever is left goes with the trees.
    for (auto& tree : trees_) {
        struct Deleter : btDbvt::ICollide {
            void Process(const btDbvtNode* leaf) override { delete static_cast<Proxy*>(leaf->data); }
        } deleter;
        if (tree->dbvt.m_root) btDbvt::enumLeaves(tree->dbvt.m_root, deleter);
    }
}

int LayeredBroadphase::TreeFor(std::uint32_t layer_bit, int group, int filter_mask) {
    for (std::size_t i = 0; i < trees_.size(); ++i) {
        const Tree& tree = *trees_[i];
        if (tree.layer_bit == layer_bit && tree.group == group && tree.filter_mask == filter_mask) return int(i);
    }
    auto tree = std::make_unique<Tree>();
    tree->layer_bit = layer_bit;
    tree->group = group;
    tree->filter_mask = filter_mask;
    trees_.push_back(std::move(tree));
    return int(trees_.size() - 1);
}

// Necessary for a pair of `proxy` with any collider of `tree` to pass the pair filter, and
// symmetric: when it fails from one side, it fails from the other.
bool LayeredBroadphase::MayPair(const Proxy& proxy, const Tree& tree) const {
    return (proxy.m_collisionFilterGroup & tree.filter_mask) != 0 && (tree.group & proxy.m_collisionFilterMask) != 0 &&
           (proxy.layer_mask & tree.layer_bit) != 0 && (tree.met_layers & proxy.layer_bit) != 0;
}

void LayeredBroadphase::FindPairs(Proxy& proxy) {
    PairCollector collector(pairs_, &proxy);
    for (const auto& tree : trees_) {
        if (tree->size == 0 || !MayPair(proxy, *tree)) continue;
        ++tree_searches_;
        tree->dbvt.collideTVNoStackAlloc(tree->dbvt.m_root, proxy.leaf->volume, stack_, collector);
    }
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* /*dispatcher*/) {
    auto* proxy = new Proxy;
    static_cast<btBroadphaseProxy&>(*proxy) =
        btBroadphaseProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++next_uid_;
    // A proxy of an object that is not one of ours meets every layer.
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    const ColliderRecord* record = object ? RecordOf(object) : nullptr;
    proxy->layer_bit = record ? record->layer_bit : ~0u;
    proxy->layer_mask = record ? record->layer_mask : ~0u;
    proxy->tree = TreeFor(proxy->layer_bit, collisionFilterGroup, collisionFilterMask);
    Tree& tree = *trees_[std::size_t(proxy->tree)];
    // A collider that may move starts with room to move in; a static one with its own bounds.
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if ((collisionFilterGroup & kStaticGroups) == 0) volume.Expand(btVector3(margin_, margin_, margin_));
    proxy->leaf = tree.dbvt.insert(volume, proxy);
    tree.met_layers |= proxy->layer_mask;
    ++tree.size;
    FindPairs(*proxy);
    return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<Proxy*>(absproxy);
    pairs_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
    Tree& tree = *trees_[std::size_t(proxy->tree)];
    tree.dbvt.remove(proxy->leaf);
    if (--tree.size == 0) tree.met_layers = 0;
    delete proxy;
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* /*dispatcher*/) {
    auto* proxy = static_cast<Proxy*>(absproxy);
    const btVector3 moved = aabbMin - proxy->m_aabbMin;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (proxy->leaf->volume.Contain(volume)) return;
    // Out of its tree bounds: new ones around it, reaching ahead where it is going (as far again
    // as it went since they were last set, times the look-ahead), and a search for the pairs
    // they bring.
    volume.Expand(btVector3(margin_, margin_, margin_));
    const btScalar reach = margin_ * kMaxLookAhead;
    btVector3 ahead = moved * look_ahead_;
    for (int axis = 0; axis < 3; ++axis) ahead[axis] = std::clamp(ahead[axis], -reach, reach);
    volume.SignedExpand(ahead);
    trees_[std::size_t(proxy->tree)]->dbvt.update(proxy->leaf, volume);
    FindPairs(*proxy);
}

void LayeredBroadphase::TreeBounds(const btBroadphaseProxy& proxy, btVector3& aabbMin, btVector3& aabbMax) {
    const btDbvtVolume& volume = static_cast<const Proxy&>(proxy).leaf->volume;
    aabbMin = volume.Mins();
    aabbMax = volume.Maxs();
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
    RayTester tester(rayCallback);
    for (const auto& tree : trees_) {
        if (tree->size == 0 || (tree->group & query_groups_) == 0) continue;
        tree->dbvt.rayTestInternal(tree->dbvt.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                                   rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, ray_stack_,
                                   tester);
    }
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    AabbTester tester(callback);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (const auto& tree : trees_) {
        if (tree->size == 0 || (tree->group & query_groups_) == 0) continue;
        tree->dbvt.collideTVNoStackAlloc(tree->dbvt.m_root, volume, stack_, tester);
    }
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Backwards: removing a pair moves the last one into its place, which was seen already.
    btBroadphasePairArray& array = pairs_.getOverlappingPairArray();
    for (int i = array.size() - 1; i >= 0; --i) {
        auto* a = static_cast<Proxy*>(array[i].m_pProxy0);
        auto* b = static_cast<Proxy*>(array[i].m_pProxy1);
        if (!Intersect(a->leaf->volume, b->leaf->volume)) pairs_.removeOverlappingPair(a, b, dispatcher);
    }
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    btDbvtVolume bounds;
    for (const auto& tree : trees_) {
        if (!tree->dbvt.m_root) continue;
        if (any) {
            Merge(bounds, tree->dbvt.m_root->volume, bounds);
        } else {
            bounds = tree->dbvt.m_root->volume;
            any = true;
        }
    }
    if (!any) bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

}  // namespace st::physics
