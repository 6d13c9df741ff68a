#pragma once
// Where the data lives: scenes, prefabs and settings under one assets directory.
// SCHOOLTOWN_ASSETS overrides it; else "assets" beside the program or its parent directories;
// else the source tree's assets directory the build was made from.
#include <string>

namespace st {

std::string AssetRoot();
void SetAssetRoot(std::string root);  // tests and the --assets flag
std::string ScenePath(const std::string& scene_name);  // <root>/scenes/<name>.json
std::string PrefabDir();                               // <root>/prefabs

}  // namespace st
