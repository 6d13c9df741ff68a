#pragma once
// The player's calls into the game director (GameManager) and its reads of the text tables
// (MessageData). Both classes belong to the director's subsystem; the player reaches them by
// their registered class names and the operations and fields those classes register, so the
// two subsystems meet only through the registry. Tests give their own link.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace st::game {

class DirectorLink {
public:
    virtual ~DirectorLink() = default;
    // GameManager.ShowGameOver().
    virtual void ShowGameOver() = 0;
    // GameManager.iLanguage = language.
    virtual void WriteDirectorLanguage(int language) = 0;
    // A MessageData text table by its field name ("languageList", "goList_en", ...).
    virtual std::vector<std::string> Table(std::string_view name) const = 0;
};

// A link through the registry to the GameManager in `root` or its descendants and the
// MessageData in `messageData` or its descendants. A part that is missing raises a missing
// reference when used, which ends the call that needed it.
class RegistryDirectorLink : public DirectorLink {
public:
    RegistryDirectorLink(const GameObject& root, const GameObject& messageData);

    void ShowGameOver() override;
    void WriteDirectorLanguage(int language) override;
    std::vector<std::string> Table(std::string_view name) const override;

private:
    Ref<Component> gameManager_;
    Ref<Component> messageData_;
};

// The first component of the registered class `type_name` in `object` or its active
// descendants (the object itself included when active).
Component* FindComponentByName(const GameObject& object, std::string_view type_name);

}  // namespace st::game
