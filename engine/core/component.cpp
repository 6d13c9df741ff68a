/*
 * Gives each component a creation number and a shared liveness mark, answers object queries
 * through its owner, and tells the engine when the enabled flag changes.
 */
#include "engine/core/component.h"

#include <atomic>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace st {
namespace {
std::atomic<std::uint64_t> g_component_sequence{0};
}

Component::Component() : anchor_(std::make_shared<Anchor>()), sequence_(++g_component_sequence) {}

// Holders of the anchor can outlive the component and still read that it is gone.
Component::~Component() { anchor_->alive = false; }

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag must already be changed: the engine reads it to choose between OnEnable and
    // OnDisable.
    if (owner_ && owner_->scene().engine()) owner_->scene().engine()->OnComponentEnabledChanged(*this);
}

}  // namespace st
