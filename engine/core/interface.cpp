/*
 * Asks by dynamic_cast whether the object behind an interface is also a Component; the anchor and
 * object lookups both rest on that answer.
 */
#include "engine/core/interface.h"

#include "engine/core/component.h"

namespace st {

const Component* ImplementingComponent(const Interface& link) { return dynamic_cast<const Component*>(&link); }

AnchorPtr InterfaceAnchor(const Interface& link) {
    const Component* c = ImplementingComponent(link);
    return c ? c->GetAnchor() : AnchorPtr{};
}

GameObject* InterfaceObject(const Interface& link) {
    const Component* c = ImplementingComponent(link);
    return c ? &c->gameObject() : nullptr;
}

}  // namespace st
