#pragma once
// What the player asks of the game director: the game-over panel, the director's language, the
// text tables and the comment box of the action points. GameManager implements it; the player
// finds it below "Root". Tests hand the player a stand-in instead.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/interface.h"

namespace st::game {

class DirectorLink : public Interface {
public:
    static constexpr const char* StaticTypeName() { return "DirectorLink"; }

    // The game-over panel: every person idle, the game UI hidden.
    virtual void ShowGameOver() = 0;
    // The director's iLanguage (0 English, 1 Japanese).
    virtual void WriteDirectorLanguage(int language) = 0;
    // A text table of MessageData by its field name ("languageList", "goList_en", ...); an
    // unknown name raises FieldError, a missing MessageData a missing reference.
    virtual std::vector<std::string> Table(std::string_view name) const = 0;
    // The comment box that action points show and close.
    virtual void DisplayComment(std::string comment) = 0;
    virtual void CloseComment() = 0;
};

}  // namespace st::game
