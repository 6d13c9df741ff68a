#include "engine/scene/json_pointer.h"

namespace st {

void AppendEscapedKey(std::string_view key, std::string& out) {
    for (char ch : key) {
        if (ch == '~') out += "~0";
        else if (ch == '/') out += "~1";
        else out += ch;
    }
}

void JsonPointer::AppendTo(std::string& out) const {
    if (step_ == Step::kRoot) return;
    parent_->AppendTo(out);
    out += '/';
    if (step_ == Step::kKey) AppendEscapedKey(key_, out);
    else out += std::to_string(index_);
}

std::string JsonPointer::str() const {
    std::string out;
    AppendTo(out);
    return out;
}

}  // namespace st
