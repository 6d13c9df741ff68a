#pragma once
// What the player asks of the game director: the game-over panel, the director's language, the
// text tables (those of the scene's MessageData) and the comment box of the action points.
// GameManager implements it; the player finds it below "Root". Tests hand the player a stand-in
// instead, which then also stands in for the text tables.
#include <string>

#include "game/shared/text_tables_link.h"

namespace st::game {

class DirectorLink : public TextTablesLink {
public:
    static constexpr const char* StaticTypeName() { return "DirectorLink"; }

    // The game-over panel: every person idle, the game UI hidden.
    virtual void ShowGameOver() = 0;
    // The director's iLanguage (0 English, 1 Japanese).
    virtual void WriteDirectorLanguage(int language) = 0;
    // Table(name) (from TextTablesLink): a text table of the scene's MessageData; a missing
    // MessageData raises a missing reference.
    // The comment box that action points show and close.
    virtual void DisplayComment(std::string comment) = 0;
    virtual void CloseComment() = 0;
};

}  // namespace st::game
