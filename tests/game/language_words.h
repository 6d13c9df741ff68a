#pragma once
// Which language a label is written in, for the tests that switch the language and look for
// labels of the other one.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

namespace st::game::test {

// Japanese script in a text: kana, kanji and the full-width forms.
inline bool HasJapanese(const std::string& s) {
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == 0xE3 || (b >= 0xE4 && b <= 0xE9) || b == 0xEF) return true;
    }
    return false;
}

// A Latin word of three letters or more that is not a unit, a label or a name the Japanese
// screens keep as they are.
inline bool HasEnglishWord(const std::string& s) {
    static const std::vector<std::string> kept = {"FPS"};
    std::string word;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const char c = i < s.size() ? s[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        if (word.size() >= 3 && std::find(kept.begin(), kept.end(), word) == kept.end()) return true;
        word.clear();
    }
    return false;
}

// A label that belongs to the other language: an English word without Japanese on a Japanese
// screen (names of persons and places without a Japanese form are no labels), or any Japanese
// on an English one.
inline bool OfTheOtherLanguage(const std::string& text, int language) {
    return language == 1 ? HasEnglishWord(text) && !HasJapanese(text) : HasJapanese(text);
}

}  // namespace st::game::test
