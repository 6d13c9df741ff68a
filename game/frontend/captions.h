#pragma once
// The captions of the screens that the localized text tables do not hold: panel titles,
// button captions (Menu, Command, Close, Shoot, ...), the command menu's entries, the shops'
// items, the game-over buttons, the title and character select screens' captions. One table, English and Japanese side by side; a label names
// its entry by key (CaptionLabel) and follows the language switch with the rest.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace st {
class Scene;
class Text;
}

namespace st::game {

struct CaptionEntry {
    std::string_view key;
    std::string_view en;
    std::string_view jp;
};

std::span<const CaptionEntry> CaptionTable();

// The caption in language 0 or 1; nothing for an unknown key or language.
std::optional<std::string_view> CaptionText(std::string_view key, std::int32_t language);

// For a text that may name a caption (an action point's comment): the caption in the language
// (English for an unknown one) when `text` is a key of the table, otherwise `text` as it is.
std::string CaptionOrText(std::string_view text, std::int32_t language);

// Shows CaptionOrText on the label. A caption's label is marked with its key, so that a later
// language switch relabels it like any captioned label; a plain text's mark is cleared.
void SetCaptionOrText(Text& label, std::string_view text, std::int32_t language);

// Marks the Text on its object as the caption `key`.
class CaptionLabel : public Component {
    ST_COMPONENT(CaptionLabel)
public:
    std::string key;
};

// Sets every captioned Text of the scene, shown or hidden, to `language`. An unknown language
// leaves the labels as they are (empty ones take English, so no button is ever blank); an
// unknown key is logged once and its label left alone. Returns the labels set.
int ApplyCaptions(Scene& scene, std::int32_t language);

}  // namespace st::game
