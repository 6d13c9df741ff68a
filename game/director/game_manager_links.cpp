// The director's side of the links: what the player and the persons ask of it.
#include <utility>

#include "engine/core/engine.h"
#include "engine/scene/registry.h"
#include "game/director/game_manager.h"
#include "game/director/message_data.h"
#include "game/persons/person.h"

namespace st::game {
namespace {

constexpr std::pair<const char*, List<std::string> MessageData::*> kTables[] = {
    {"languageList", &MessageData::languageList},
    {"message_en", &MessageData::message_en},
    {"message_jp", &MessageData::message_jp},
    {"goList_en", &MessageData::goList_en},
    {"goList_jp", &MessageData::goList_jp},
    {"eventList_en", &MessageData::eventList_en},
    {"eventList_jp", &MessageData::eventList_jp},
    {"personActionList_en", &MessageData::personActionList_en},
    {"personActionList_jp", &MessageData::personActionList_jp},
};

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
    const MessageData& tables = texts.Checked();
    for (const auto& [table, member] : kTables)
        if (name == table) return (tables.*member).Items();
    throw FieldError("MessageData has no table '" + std::string(name) + "'");
}

}  // namespace st::game
