/*
 * Spells out a chain of pointer steps as text, escaping keys on the way.
 */
#include "engine/scene/json_pointer.h"

#include <algorithm>
#include <charconv>

namespace st {

void AppendEscapedKey(std::string_view key, std::string& out) {
    if (std::none_of(key.begin(), key.end(), [](char c) { return c == '~' || c == '/'; })) {
        out.append(key);
        return;
    }
    // Works on the source characters, so an added '~' is not escaped again: "a/b~" becomes
    // "a~1b~0".
    for (char ch : key) {
        if (ch == '~') out += "~0";
        else if (ch == '/') out += "~1";
        else out += ch;
    }
}

void JsonPointer::AppendTo(std::string& out) const {
    if (step_ == Step::kRoot) return;
    // The parent writes first, so the steps read from the root down: key "objects", then index 3,
    // gives "/objects/3".
    parent_->AppendTo(out);
    out += '/';
    if (step_ == Step::kKey) AppendEscapedKey(key_, out);
    else {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, index_).ptr);
    }
}

std::string JsonPointer::str() const {
    std::string out;
    AppendTo(out);
    return out;
}

}  // namespace st
