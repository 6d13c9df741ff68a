#pragma once
// Message building for the players' warnings and load errors. Joining string_views into one
// reserved string also keeps GCC 12's -Wrestrict false positive on `"x" + std::string` away.
#include <initializer_list>
#include <string>
#include <string_view>

namespace st::anim_text {

inline std::string Cat(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    std::string out;
    out.reserve(size);
    for (const std::string_view piece : pieces) out.append(piece);
    return out;
}

inline std::string Quote(std::string_view text) { return Cat({"\"", text, "\""}); }

}  // namespace st::anim_text
