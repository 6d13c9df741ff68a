/*
 * Holds the game's text lists, filled from the defaults at construction and bound by name as
 * fields. A new list needs an entry in the constructor, in Table, in the registration and in the
 * director's own name table.
 */
#include "game/director/message_data.h"

#include <span>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/scene/registry.h"
#include "engine/scene/value_codec.h"
#include "game/director/tables/message_data_defaults.h"

namespace st::game {
namespace {

// Copies each view into a string of its own, so the list does not depend on the default text's
// storage.
List<std::string> ToList(std::span<const std::string_view> texts) {
    return List<std::string>(std::vector<std::string>(texts.begin(), texts.end()));
}

}  // namespace

MessageData::MessageData() {
    namespace d = message_data_defaults;
    languageList = ToList(d::languageList);
    message_en = ToList(d::message_en);
    message_jp = ToList(d::message_jp);
    goList_en = ToList(d::goList_en);
    goList_jp = ToList(d::goList_jp);
    eventList_en = ToList(d::eventList_en);
    eventList_jp = ToList(d::eventList_jp);
    personActionList_en = ToList(d::personActionList_en);
    personActionList_jp = ToList(d::personActionList_jp);
}

// Compares names exactly, case included: "message_en" is found, "Message_en" throws FieldError.
// The caller gets a copy, so editing it leaves the list unchanged.
std::vector<std::string> MessageData::Table(std::string_view name) const {
    // Pairs names with pointers, so building this on each call copies no list.
    const std::pair<const char*, const List<std::string>*> tables[] = {
        {"languageList", &languageList}, {"message_en", &message_en}, {"message_jp", &message_jp},
        {"goList_en", &goList_en}, {"goList_jp", &goList_jp}, {"eventList_en", &eventList_en},
        {"eventList_jp", &eventList_jp}, {"personActionList_en", &personActionList_en},
        {"personActionList_jp", &personActionList_jp},
    };
    for (const auto& [table, list] : tables)
        if (name == table) return list->Items();
    throw FieldError("MessageData has no text table '" + std::string(name) + "'");
}

ST_REGISTER(MessageData) {
    c.Field("languageList", &MessageData::languageList);
    c.Field("message_en", &MessageData::message_en);
    c.Field("message_jp", &MessageData::message_jp);
    c.Field("goList_en", &MessageData::goList_en);
    c.Field("goList_jp", &MessageData::goList_jp);
    c.Field("eventList_en", &MessageData::eventList_en);
    c.Field("eventList_jp", &MessageData::eventList_jp);
    c.Field("personActionList_en", &MessageData::personActionList_en);
    c.Field("personActionList_jp", &MessageData::personActionList_jp);
}

}  // namespace st::game
