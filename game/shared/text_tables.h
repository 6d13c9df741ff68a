#pragma once
// The localized text tables by field name ("languageList", "goList_en", ...). MessageData
// implements it; the front-end screens create their own instance by its registered class name
// and read the language names through it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/interface.h"

namespace st::game {

class TextTables : public Interface {
public:
    static constexpr const char* StaticTypeName() { return "TextTables"; }
    // The registered class that implements the tables.
    static constexpr const char* kClassName = "MessageData";

    // The table of that name; an unknown name raises FieldError.
    virtual std::vector<std::string> Table(std::string_view name) const = 0;
};

}  // namespace st::game
