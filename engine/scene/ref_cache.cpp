#include "engine/scene/ref_cache.h"

namespace st {

GameObject* CachedSceneRefs::Resolve(const Json& value, const GameObject* from, std::string& error) const {
    // Only plain strings that cannot be relative ("./x", "../x", ".", ".."): their answer is the
    // same from every object.
    const std::string* text = value.get_ptr<const std::string*>();
    if (!text || text->starts_with('.')) return scene_.Resolve(value, from, error);
    auto it = answers_.find(*text);
    if (it == answers_.end()) {
        Answer answer;
        answer.object = scene_.Resolve(value, from, answer.error);
        it = answers_.emplace(*text, std::move(answer)).first;
    }
    if (!it->second.object) error = it->second.error;
    return it->second.object;
}

}  // namespace st
