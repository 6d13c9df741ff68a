#pragma once
// Interface: the base of the small interfaces that components implement so that other parts of
// the game can call them without knowing their class (the game's links between its layers).
// A Ref<I> to such an interface follows the implementing component's lifetime like a component
// reference, and scene data sets it by object path; GetComponent<I>() finds the implementation.
// Each interface names itself for error lines:
//
//   class PlayerLink : public Interface {
//   public:
//       static constexpr const char* StaticTypeName() { return "PlayerLink"; }
//       ...
//   };
#include "engine/core/anchor.h"

namespace st {

class Component;
class GameObject;

class Interface {
public:
    virtual ~Interface() = default;

protected:
    Interface() = default;
    Interface(const Interface&) = default;
    Interface& operator=(const Interface&) = default;
};

// The component implementing the interface, or nullptr when the implementation is no component
// (a plain object a test hands over directly).
const Component* ImplementingComponent(const Interface& link);
// The implementing component's liveness token; none for an implementation that is no component,
// so a Ref to it counts as unset.
AnchorPtr InterfaceAnchor(const Interface& link);
// The implementing component's object, or nullptr.
GameObject* InterfaceObject(const Interface& link);

}  // namespace st
