#pragma once
// MessageData: the fixed menu and button texts in English and Japanese. Language index 0 reads
// the `_en` tables, 1 the `_jp` tables; entry i of one translates entry i of the other. Filled
// when created and never changed; on the object named "MessageData" in the game scene.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "game/shared/text_tables.h"

namespace st::game {

class MessageData : public Behaviour, public TextTables {
    ST_COMPONENT(MessageData)
public:
    MessageData();
    bool WantsFrameSteps() const override { return false; }  // data only
    std::vector<std::string> Table(std::string_view name) const override;

    List<std::string> languageList;
    List<std::string> message_en;
    List<std::string> message_jp;
    List<std::string> goList_en;
    List<std::string> goList_jp;
    List<std::string> eventList_en;
    List<std::string> eventList_jp;
    List<std::string> personActionList_en;
    List<std::string> personActionList_jp;
};

}  // namespace st::game
