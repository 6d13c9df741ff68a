#pragma once
// Scenes by name (assets/scenes/<Name>.json). A plain load replaces the current scene at the end
// of the frame. A background load parses and builds on a worker thread; its progress rises to
// 0.9 and stays there until activation is allowed, then the scene replaces the current one on
// the main thread and the load is done. Class-wide (static) values survive; every object,
// timed sequence and delayed call of the old scene is gone.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/scene_file.h"

namespace st {

class AsyncSceneLoad {
public:
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    bool failed() const { return failed_.load(); }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    std::int64_t start_frame_ = 0;  // activation waits at least until the next frame
    std::atomic<float> progress_{0};
    std::atomic<bool> built_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
    SceneLoadResult result_;
    std::thread worker_;
};

class SceneManager : public EngineSystem {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager() override;

    // Plain load; false (and the errors logged) when the file does not load.
    bool LoadScene(const std::string& name);
    // Loads now and replaces the scene at once (tools, the driver); errors go to out_errors.
    bool LoadSceneNow(const std::string& name, std::string* out_errors = nullptr);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

    const std::string& activeSceneName() const { return engine_.scene().name(); }

    void OnLateUpdate() override;

private:
    SceneLoadResult Load(const std::string& name, const LoadProgress& progress = {}) const;
    Engine& engine_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> loads_;
};

}  // namespace st
