#pragma once
// The door and window family: a prop that opens and closes on a click from within 15 units.
// Each click starts the sequence of the other direction: it writes its log line, plays its
// state, sets `open` at once and then waits half a second of game time, which blocks nothing
// (a click right after starts the other sequence at once). The classes of the family differ
// only by the names in their TwoWayNames: the field of their animation player, the two states
// and the two log lines.
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace st::game {

struct TwoWayNames {
    const char* open_state;
    const char* close_state;
    const char* open_log;
    const char* close_log;
};

class TwoWayProp : public Behaviour {
public:
    static constexpr float kReach = 15.0f;
    static constexpr float kSequenceWait = 0.5f;

    Ref<GameObject> Player;
    bool open = false;

    void Start() override { open = false; }
    void OnPointerOver() override;

    Sequence Opening();
    Sequence Closing();

protected:
    virtual const TwoWayNames& Names() const = 0;
    virtual Ref<Animator>& Animation() = 0;  // each class's own animation player field

private:
    Sequence Run(bool opening);
};

}  // namespace st::game
