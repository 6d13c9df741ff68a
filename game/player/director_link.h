#pragma once
// The player's calls into the game director (GameManager) and its reads of the text tables
// (MessageData), behind one small interface so tests can record them. The game's link reaches
// the controller's own `gameManager` and `messageData` references.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace st::game {

class GameManager;
class MessageData;

class DirectorLink {
public:
    virtual ~DirectorLink() = default;
    // The game-over panel: GameManager's ShowGameOver.
    virtual void ShowGameOver() = 0;
    // GameManager.iLanguage = language.
    virtual void WriteDirectorLanguage(int language) = 0;
    // A MessageData text table by its field name ("languageList", "goList_en", ...).
    virtual std::vector<std::string> Table(std::string_view name) const = 0;
    // The director's comment box: GameManager's DisplayComment and CloseComment.
    virtual void DisplayComment(const std::string& comment) = 0;
    virtual void CloseComment() = 0;
};

// The link through two references that outlive it (the controller's fields). A missing
// director or text table raises a missing reference when used, ending the call that needed
// it. The game-over panel is GameManager's registered operation "ShowGameOver", called by
// name: a director without it reports so in that one call's error line.
std::unique_ptr<DirectorLink> MakeSceneDirectorLink(const Ref<GameManager>& gameManager,
                                                    const Ref<MessageData>& messageData);

}  // namespace st::game
