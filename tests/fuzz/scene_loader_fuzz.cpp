// The scene and prefab loader. The first byte chooses: even, the rest is a scene file; odd, it
// is a prefab file that a one-object scene instantiates (beside the shipped prefabs, which
// scenes and prefabs may use too).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/scene_file.h"
#include "tests/fuzz/fuzz_entry.h"

namespace {

namespace fs = std::filesystem;

const fs::path& PrefabDir() {
    static const fs::path dir = [] {
        st::Log::SetStderr(false);
        fs::path d = fs::temp_directory_path() / ("st-fuzz-prefabs-" + std::to_string(::getpid()));
        fs::create_directories(d);
        for (const auto& e : fs::directory_iterator(st::PrefabDir()))
            if (e.path().extension() == ".json") fs::copy_file(e.path(), d / e.path().filename(), fs::copy_options::overwrite_existing);
        return d;
    }();
    return dir;
}

}  // namespace

ST_FUZZ_TARGET(scene_loader) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    st::SceneLoader loader(PrefabDir().string());
    st::SceneLoadResult r;
    if (data[0] % 2 == 0) {
        r = loader.LoadText(text, "fuzz.json");
    } else {
        std::ofstream(PrefabDir() / "Fuzzed.json", std::ios::binary | std::ios::trunc) << text;
        r = loader.LoadText(R"({"format":1,"objects":[{"prefab":"Fuzzed"},{"name":"Other","children":[{"prefab":"Fuzzed","name":"Again"}]}]})",
                            "fuzz.json");
    }
    if (r.ok()) st::DuplicateSiblingNames(*r.scene);
    else r.ErrorText();
    return 0;
}
