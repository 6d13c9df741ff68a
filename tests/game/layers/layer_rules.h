#pragma once
// The layers of game/ and the includes each may not make. The director sits on top and may use
// every other directory; persons and player are peers below it and reach the director and each
// other only through the links in game/shared; frontend sits beside them; shared is the bottom.
#include <filesystem>
#include <string>
#include <vector>

namespace st::game::test {

struct LayerRule {
    const char* layer;                     // a directory below game/
    std::vector<const char*> forbidden;    // directories below game/ it may not include
};

const std::vector<LayerRule>& LayerRules();

struct IncludeFault {
    std::string file;  // relative to the source root
    int line = 0;
    std::string include;
};

// The game/ directory an include of `file` (a path relative to the source root) names, or ""
// for one outside game/ (engine, the standard library, third-party headers).
std::string IncludedLayer(const std::filesystem::path& file, const std::string& include);

// The forbidden includes in `text`, the contents of `file` (relative to the source root).
std::vector<IncludeFault> FaultsInText(const std::filesystem::path& file, const std::string& text);

// Every forbidden include of the sources below root/game.
std::vector<IncludeFault> FaultsInTree(const std::filesystem::path& root);

}  // namespace st::game::test
