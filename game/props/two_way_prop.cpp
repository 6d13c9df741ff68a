/*
 * A click in reach picks the direction opposite to `open`, and both directions share one coroutine
 * that takes its texts from Names().
 */
#include "game/props/two_way_prop.h"

#include "engine/core/log.h"
#include "game/props/pointer_click.h"

namespace st::game {

void TwoWayProp::OnPointerOver() {
    if (!ClickedInReach(Player, gameObject(), kReach)) return;
    StartSequence(open ? Closing() : Opening());
}

Sequence TwoWayProp::Opening() { return Run(true); }
Sequence TwoWayProp::Closing() { return Run(false); }

Sequence TwoWayProp::Run(bool opening) {
    const TwoWayNames& names = Names();
    Log::Info(opening ? names.open_log : names.close_log);
    Animation()->Play(opening ? names.open_state : names.close_state);
    // Set before the wait, so a click during it already picks the other direction.
    open = opening;
    co_await Seconds(kSequenceWait);
}

}  // namespace st::game
