#pragma once
// Scene names are names a person writes ("Demo 5 Structure 5", "Props Furniture Showcase"):
// letters of any script, digits, spaces and punctuation. A name must stay a file name inside
// the scenes directory, so it holds no "/" or "\", no "..", no NUL or other control character,
// does not start or end with a space, and is at most kMaxSceneNameBytes bytes of UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace st {

inline constexpr std::size_t kMaxSceneNameBytes = 96;

// Empty when the name is fine; otherwise why it is refused.
std::string SceneNameProblem(std::string_view name);

}  // namespace st
