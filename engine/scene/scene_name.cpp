/*
 * Runs a scene name through a series of tests and returns the first refusal as a phrase that can
 * follow the name, or an empty string.
 */
#include "engine/scene/scene_name.h"

namespace st {

std::string SceneNameProblem(std::string_view name) {
    if (name.empty()) return "is empty";
    if (name.size() > kMaxSceneNameBytes) return "is longer than " + std::to_string(kMaxSceneNameBytes) + " bytes";
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return "holds a control character";
        if (c == '/' || c == '\\') return "holds a path separator";
    }
    if (name.find("..") != std::string_view::npos) return "holds \"..\"";
    // front() and back() need the emptiness test above.
    if (name.front() == ' ' || name.back() == ' ') return "starts or ends with a space";
    return {};
}

}  // namespace st
