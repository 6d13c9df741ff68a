#include "game/player/director_link.h"

#include "engine/scene/registry.h"

namespace st::game {
namespace {
constexpr const char* kDirectorClass = "GameManager";
constexpr const char* kTextsClass = "MessageData";
}  // namespace

Component* FindComponentByName(const GameObject& object, std::string_view type_name) {
    if (!object.activeInHierarchy()) return nullptr;
    if (Component* c = object.GetComponentByName(type_name)) return c;
    for (const GameObject* child : object.children())
        if (Component* c = FindComponentByName(*child, type_name)) return c;
    return nullptr;
}

RegistryDirectorLink::RegistryDirectorLink(const GameObject& root, const GameObject& messageData)
    : gameManager_(FindComponentByName(root, kDirectorClass)),
      messageData_(FindComponentByName(messageData, kTextsClass)) {
    gameManager_.SetLabel("gameManager");
    messageData_.SetLabel("messageData");
}

void RegistryDirectorLink::ShowGameOver() {
    Registry::Get().Call(gameManager_.Checked(), "ShowGameOver", Json::array(), SetContext{});
}

void RegistryDirectorLink::WriteDirectorLanguage(int language) {
    Component& director = gameManager_.Checked();
    const FieldInfo* field = Registry::Get().FindField(director.TypeName(), "iLanguage");
    if (!field) throw FieldError(std::string(kDirectorClass) + " has no field 'iLanguage'");
    field->set(director, Json(language), SetContext{});
}

std::vector<std::string> RegistryDirectorLink::Table(std::string_view name) const {
    const Component& texts = messageData_.Checked();
    const FieldInfo* field = Registry::Get().FindField(texts.TypeName(), name);
    if (!field) throw FieldError(std::string(kTextsClass) + " has no field '" + std::string(name) + "'");
    const Json value = field->get(texts);
    std::vector<std::string> out;
    if (!value.is_array()) return out;
    for (const Json& entry : value) out.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    return out;
}

}  // namespace st::game
