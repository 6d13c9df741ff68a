/*
 * Hands each frame on to the Time member; Awake has to link it to this board and set it running
 * before the first Update.
 */
#include "game/props/score_board.h"

#include "engine/scene/registry.h"

namespace st::game {

void ScoreBoard::Awake() {
    Time.Board.Reset(this);
    Time._state = ScoreBoardTime::State::Running;
}

void ScoreBoard::Update() { Time.Update(); }

ST_REGISTER(ScoreBoard) {
    c.Field("Numbers", &ScoreBoard::Numbers);
    c.Field("Time", &ScoreBoard::Time);
    c.Field("Score1", &ScoreBoard::Score1);
    c.Field("Score2", &ScoreBoard::Score2);
}

}  // namespace st::game
