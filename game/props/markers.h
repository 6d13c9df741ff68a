#pragma once
// Plain markers some scenery objects carry; they have no fields and do nothing.
#include "engine/core/behaviour.h"

namespace st::game {

class SoundManager : public Behaviour {
    ST_COMPONENT(SoundManager)
};

class VendingMachine : public Behaviour {
    ST_COMPONENT(VendingMachine)
};

class BulkChange : public Behaviour {
    ST_COMPONENT(BulkChange)
};

// A score of the scoreboard: no fields and no behaviour of its own.
class ScoreBoardScore : public Behaviour {
    ST_COMPONENT(ScoreBoardScore)
};

}  // namespace st::game
