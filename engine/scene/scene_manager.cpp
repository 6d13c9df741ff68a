#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/scene_name.h"

namespace st {

SceneManager::~SceneManager() {
    for (auto& l : loads_)
        if (l->worker_.joinable()) l->worker_.join();
}

SceneLoadResult SceneManager::Load(const std::string& name, const LoadProgress& progress) const {
    if (const std::string problem = SceneNameProblem(name); !problem.empty()) {
        SceneLoadResult r;
        // Quoted with its control characters escaped and shortened, so the line stays one line.
        const std::string shown = QuoteText(name);
        r.errors.push_back({shown, "", "", "", "", "invalid scene name " + shown + ": " + problem});
        return r;
    }
    SceneLoader loader(PrefabDir());
    SceneLoadResult r = loader.LoadFile(ScenePath(name), progress);
    if (r.scene && r.scene->name() != name) {
        // A file's own name wins only when it matches; the scene is known by its file name.
        Log::Warning("scene file " + ScenePath(name) + " names itself " + QuoteText(r.scene->name()));
    }
    return r;
}

bool SceneManager::LoadScene(const std::string& name) {
    SceneLoadResult r = Load(name);
    if (!r.ok()) {
        for (const auto& e : r.errors) Log::Error(e.ToString());
        return false;
    }
    engine_.RequestScene(std::move(r.scene));
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* out_errors) {
    SceneLoadResult r = Load(name);
    if (!r.ok()) {
        if (out_errors) *out_errors = r.ErrorText();
        for (const auto& e : r.errors) Log::Error(e.ToString());
        return false;
    }
    engine_.SetScene(std::move(r.scene));
    engine_.RunPendingStarts();
    return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->name_ = name;
    load->start_frame_ = engine_.time().frame_count;
    AsyncSceneLoad* raw = load.get();
    load->worker_ = std::thread([this, raw, name] {
        // Below 0.9 while working; 0.9 means built and waiting for activation.
        raw->result_ = Load(name, [raw](float f) { raw->progress_.store(std::min(0.89f, 0.89f * f)); });
        raw->built_.store(true);
        raw->progress_.store(0.9f);
    });
    loads_.push_back(load);
    return load;
}

void SceneManager::OnLateUpdate() {
    for (auto it = loads_.begin(); it != loads_.end();) {
        AsyncSceneLoad& l = **it;
        // In deterministic mode the frame after the start waits for the worker: a run then goes
        // through the same frames however fast or loaded the machine is.
        if (engine_.time().deterministic && engine_.time().frame_count > l.start_frame_ && l.worker_.joinable())
            l.worker_.join();
        // A load never completes in the frame that started it, so its progress and the
        // loading screen are seen for at least one frame however fast the worker is.
        if (!l.built_.load() || engine_.time().frame_count <= l.start_frame_) {
            ++it;
            continue;
        }
        if (l.worker_.joinable()) l.worker_.join();
        if (!l.result_.ok()) {
            for (const auto& e : l.result_.errors) Log::Error(e.ToString());
            l.failed_ = true;
            l.done_ = true;
            it = loads_.erase(it);
            continue;
        }
        if (!l.allowSceneActivation) {
            ++it;
            continue;
        }
        // Replaced at the end of this frame, on the main thread.
        engine_.RequestScene(std::move(l.result_.scene));
        l.progress_ = 1.0f;
        l.done_ = true;
        it = loads_.erase(it);
    }
}

}  // namespace st
