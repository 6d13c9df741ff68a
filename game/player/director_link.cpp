/*
 * Passes the player's calls on to the director and finds text tables by name. The link holds
 * references to the caller's two Ref fields, so pointing a field at another object takes effect on
 * the next call. Most calls go straight to GameManager, while the game-over panel goes through the
 * registry by operation name.
 */
#include "game/player/director_link.h"

#include <utility>

#include "engine/scene/registry.h"
#include "game/director/game_manager.h"
#include "game/director/message_data.h"

namespace st::game {
namespace {

// Pairs each name with a pointer to the MessageData member it stands for. Table knows only these
// names, so a new text list needs a row here before it can be fetched.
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

class SceneDirectorLink : public DirectorLink {
public:
    SceneDirectorLink(const Ref<GameManager>& gameManager, const Ref<MessageData>& messageData)
        : gameManager_(gameManager), messageData_(messageData) {}

    void ShowGameOver() override {
        Registry::Get().Call(gameManager_.Checked(), "ShowGameOver", Json::array(), SetContext{});
    }
    void WriteDirectorLanguage(int language) override { gameManager_->iLanguage = language; }
    void DisplayComment(const std::string& comment) override { gameManager_->DisplayComment(comment); }
    void CloseComment() override { gameManager_->CloseComment(); }
    std::vector<std::string> Table(std::string_view name) const override {
        // Resolved before the name is compared, so a missing text object is reported ahead of an
        // unknown name.
        const MessageData& texts = messageData_.Checked();
        for (const auto& [table, member] : kTables)
            if (name == table) return (texts.*member).Items();
        throw FieldError("MessageData has no table '" + std::string(name) + "'");
    }

private:
    // These refer to the caller's own fields; building the link from temporary Refs would leave
    // them dangling.
    const Ref<GameManager>& gameManager_;
    const Ref<MessageData>& messageData_;
};

}  // namespace

std::unique_ptr<DirectorLink> MakeSceneDirectorLink(const Ref<GameManager>& gameManager,
                                                    const Ref<MessageData>& messageData) {
    return std::make_unique<SceneDirectorLink>(gameManager, messageData);
}

}  // namespace st::game
