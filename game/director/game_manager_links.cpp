// The director's side of the links: what the player and the persons ask of it.
#include "engine/core/engine.h"
#include "engine/scene/registry.h"
#include "game/director/game_manager.h"
#include "game/director/message_data.h"
#include "game/persons/person.h"

namespace st::game {
namespace {


void SetIdleAll(const List<Ref<Person>>& list) {
    for (int i = 0; i < list.Count(); ++i)
        if (Person* p = list[i].Get()) p->SetIdle();
}

}  // namespace

// An empty list entry is skipped rather than ending the call: the player is down either way,
// and the game-over panel must show.
void GameManager::ShowGameOver() {
    SetIdleAll(policePersonList);
    SetIdleAll(teacherPersonList);
    SetIdleAll(studentPersonList);
    DisplayCanvasUI(false);
    DisplayCanvasGameOver(true);
}

std::vector<std::string> GameManager::Table(std::string_view name) const {
    GameObject* holder = FindObject("MessageData");
    Ref<MessageData> texts(holder ? holder->GetComponentInChildren<MessageData>() : nullptr);
    texts.SetLabel("MessageData");
    return texts->Table(name);
}

}  // namespace st::game
