#pragma once
// Liveness token shared by an object or component and every reference to it. The owner clears
// it when it is destroyed, so references notice instead of dangling.
#include <memory>

namespace st {

struct Anchor {
    bool alive = true;
};
using AnchorPtr = std::shared_ptr<Anchor>;

}  // namespace st
