#pragma once
// Builds a scene from a parsed scene document, held in either DOM the loader reads (see
// scene_doc.h): objects, transforms, components and their fields, prefab instances with their
// overrides, and last the references, once every object exists. Both forms give the same scene
// and the same errors. A broken document gives errors and no scene.
#include <rapidjson/document.h>

#include <string>

#include "engine/scene/scene_file.h"

namespace st {

SceneLoadResult BuildScene(const Json& doc, const std::string& file, const std::string& prefab_dir,
                           const LoadProgress& progress);
SceneLoadResult BuildScene(const rapidjson::Value& doc, const std::string& file, const std::string& prefab_dir,
                           const LoadProgress& progress);

}  // namespace st
