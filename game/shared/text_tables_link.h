#pragma once
// The fixed menu texts by table name (MessageData's fields "languageList", "goList_en", ...).
// MessageData implements it on the object "MessageData"; the player reads its labels through it,
// so a scene with the texts but without a director still shows them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/interface.h"

namespace st::game {

class TextTablesLink : public Interface {
public:
    static constexpr const char* StaticTypeName() { return "TextTablesLink"; }

    // An unknown name raises FieldError.
    virtual std::vector<std::string> Table(std::string_view name) const = 0;
};

}  // namespace st::game
