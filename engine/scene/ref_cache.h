#pragma once
// Reference resolution for a scene being loaded: the same absolute path or id is usually named
// by many fields (every student's "Root/GameManager"), and walking the top level for each of
// them is most of the cost. Answers for values that do not depend on the object holding the
// field are remembered; relative paths and object forms go to the scene each time.
#include <string>
#include <unordered_map>

#include "engine/scene/value_codec.h"

namespace st {

class CachedSceneRefs : public RefContext {
public:
    // The scene and ids must not change while this is in use.
    CachedSceneRefs(const Scene& scene, const std::unordered_map<std::string, GameObject*>* ids) : scene_(scene, ids) {}
    GameObject* Resolve(const Json& value, const GameObject* from, std::string& error) const override;

private:
    struct Answer {
        GameObject* object;
        std::string error;
    };
    SceneRefs scene_;
    mutable std::unordered_map<std::string, Answer> answers_;
};

}  // namespace st
