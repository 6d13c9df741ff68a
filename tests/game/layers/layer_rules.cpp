/*
 * Finds the includes in game/ sources that cross the layer table. FaultsInTree reads the C++
 * sources below root/game and hands each text with its root-relative path to FaultsInText, which
 * picks the rule for the file's layer and matches the text line by line. IncludedLayer turns each
 * include it finds into a layer name, which is compared with the rule's forbidden ones. Layers are
 * worked out from the path text alone, so an included file need not exist.
 */
#include "tests/game/layers/layer_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace st::game::test {

namespace fs = std::filesystem;

const std::vector<LayerRule>& LayerRules() {
    static const std::vector<LayerRule> rules{
        {"persons", {"director", "player"}},
        {"player", {"director", "persons"}},
        {"frontend", {"director", "persons", "player"}},
        {"shared", {"director", "persons", "player", "frontend", "props"}},
    };
    return rules;
}

namespace {

// The directory below game/ of a normalised path "game/<layer>/...", or "".
std::string LayerOf(const fs::path& path) {
    auto it = path.begin();
    if (it == path.end() || *it != "game") return "";
    ++it;
    if (it == path.end()) return "";
    auto next = it;
    ++next;
    return next == path.end() ? "" : it->string();  // a file directly in game/ is no layer
}

}  // namespace

std::string IncludedLayer(const fs::path& file, const std::string& include) {
    const fs::path named(include);
    // Includes are written from the source root; a relative one ("../x.h") is resolved from the
    // including file's directory.
    const bool relative = include.starts_with("./") || include.starts_with("../");
    // Folds the dots without touching the disk: from game/player/weapon.cpp, "../director/x.h"
    // becomes game/player/../director/x.h and then game/director/x.h.
    const fs::path resolved = (relative ? file.parent_path() / named : named).lexically_normal();
    if (const std::string layer = LayerOf(resolved); !layer.empty()) return layer;
    if (relative) return "";
    // A bare name ("person.h") is the including file's own directory.
    if (include.find('/') == std::string::npos) return LayerOf((file.parent_path() / named).lexically_normal());
    // Only names with a slash get this far, such as engine/core/ref.h. A header like <vector> has
    // none and takes the including file's own layer, which yields no fault because no rule forbids
    // a layer to itself.
    return "";
}

std::vector<IncludeFault> FaultsInText(const fs::path& file, const std::string& text) {
    std::vector<IncludeFault> faults;
    const std::string layer = LayerOf(file.lexically_normal());
    const auto rule = std::find_if(LayerRules().begin(), LayerRules().end(),
                                   [&](const LayerRule& r) { return layer == r.layer; });
    // A layer without a rule, such as director, may include anything, and so may a file directly
    // in game/.
    if (rule == LayerRules().end()) return faults;
    static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, kInclude)) continue;
        const std::string included = IncludedLayer(file, m[1].str());
        for (const char* forbidden : rule->forbidden)
            if (included == forbidden) faults.push_back({file.generic_string(), number, m[1].str()});
    }
    return faults;
}

std::vector<IncludeFault> FaultsInTree(const fs::path& root) {
    std::vector<IncludeFault> faults;
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // LayerOf expects "game" as the first part of the path; with an absolute path no rule
        // would match and the scan would report nothing.
        const auto found = FaultsInText(fs::relative(entry.path(), root), text.str());
        faults.insert(faults.end(), found.begin(), found.end());
    }
    return faults;
}

}  // namespace st::game::test
