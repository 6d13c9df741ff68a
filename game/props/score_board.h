#pragma once
// ScoreBoard: a scoreboard whose clock (ScoreBoardTime) draws its digits with `Numbers`, the
// ten digit pictures (index = digit). Created, it makes itself the clock's board and sets the
// clock running; every frame it runs the clock.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "game/props/markers.h"
#include "game/props/score_board_time.h"

namespace st::game {

class ScoreBoard : public Behaviour {
    ST_COMPONENT(ScoreBoard)
public:
    List<std::string> Numbers;  // picture names in assets/images
    ScoreBoardTime Time;
    Ref<ScoreBoardScore> Score1;
    Ref<ScoreBoardScore> Score2;

    void Awake() override;
    void Update() override;
};

}  // namespace st::game
