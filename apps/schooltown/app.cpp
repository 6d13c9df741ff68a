#include "apps/schooltown/app.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <optional>
#include <thread>
#include <unistd.h>

#include "apps/schooltown/bake_navmesh.h"
#include "apps/schooltown/driver.h"
#include "apps/schooltown/driver_ad_commands.h"
#include "apps/schooltown/driver_input_commands.h"
#include "apps/schooltown/driver_layout_command.h"
#include "apps/schooltown/driver_object_commands.h"
#include "apps/schooltown/driver_screenshot_command.h"
#include "apps/schooltown/recording.h"
#include "apps/schooltown/window_runner.h"
#include "engine/platform/current_settings.h"
#include "engine/core/app_control.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/platform/program_opener.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/registry.h"
#include "engine/scene/registry_json.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"

namespace st::app {
namespace {

// A stop request is answered by the frame loop, which ends the run cleanly. Before the loop runs
// (loading a scene, the driver waiting for a request) nothing would look at it, so the program
// ends at once: the save store's writes are durable when they return, nothing is lost.
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_looping = 0;
void OnSignal(int signal) {
    if (!g_looping) ::_exit(128 + signal);
    g_stop = 1;
}
bool StopWasRequested() {
    g_looping = 1;
    return g_stop != 0;
}

int CheckScene(const std::string& file) {
    SceneLoader loader(PrefabDir());
    SceneLoadResult r = loader.LoadFile(file);
    if (!r.ok()) {
        std::cout << r.ErrorText();
        return kExitFailure;
    }
    // Loading allows shared names (ids reach them), but a checked scene has none.
    const std::vector<std::string> duplicates = DuplicateSiblingNames(*r.scene);
    for (const std::string& d : duplicates) std::cout << OneLine(file) << ": " << d << "\n";
    if (!duplicates.empty()) return kExitFailure;
    std::cout << file << ": ok (" << r.scene->objects().size() << " objects)\n";
    return kExitOk;
}

// A replay runs the recorded frame times when the run had its own, else the fixed step.
EngineConfig ReplayConfig(const Recording& r) {
    EngineConfig c;
    c.deterministic = std::none_of(r.entries.begin(), r.entries.end(), [](const RecordingEntry& e) { return e.dt.has_value(); });
    c.fixed_frame_dt = r.header.fixed_dt;
    return c;
}

// Plays the recording: its scene, then each entry before the frame it arrived ahead of, then
// the frames up to its end. A refused entry is logged and the replay goes on.
bool PlayBack(const Recording& r, Engine& engine, Driver& driver) {
    if (!r.header.scene.empty() && !engine.System<SceneManager>().LoadSceneNow(r.header.scene)) {
        std::cerr << "schooltown: --replay: scene " << QuoteText(r.header.scene) << " did not load\n";
        return false;
    }
    Input& input = engine.System<InputSystem>().input();
    // The recorded length of the next frame, if any (a flag and a value rather than an optional:
    // gcc's -O3 takes the optional's value for uninitialised and -Werror stops the build).
    bool has_next_dt = false;
    float next_dt = 0;
    auto run_to = [&](long long frame) {
        while (engine.time().frame_count < frame && !g_stop) {
            engine.Tick(has_next_dt ? next_dt : engine.time().fixed_frame_dt);
            has_next_dt = false;
        }
    };
    std::size_t refused = 0;
    for (const RecordingEntry& e : r.entries) {
        run_to(e.frame);
        std::string error;
        if (e.dt) {
            has_next_dt = true;
            next_dt = *e.dt;
        } else if (e.input && !input.Submit(*e.input, &error)) {
            ++refused;
            Log::Warning("replay: frame " + std::to_string(e.frame) + ": input refused: " + error);
        } else if (e.request) {
            const Json reply = Json::parse(driver.HandleLine(e.request->dump()), nullptr, false);
            if (!reply.is_object() || reply.value("ok", false) != true) {
                ++refused;
                Log::Warning("replay: frame " + std::to_string(e.frame) + ": request failed: " +
                             (reply.is_object() ? reply.value("error", std::string()) : std::string("no reply")));
            }
        }
    }
    if (r.end_frame) run_to(*r.end_frame);
    Log::Info("replay: " + std::to_string(r.entries.size()) + " entries played to frame " +
              std::to_string(engine.time().frame_count) + (refused ? ", " + std::to_string(refused) + " refused" : "") +
              (r.end_frame ? "" : " (the recorded run did not finish)"));
    return true;
}

EngineConfig ConfigFor(const Options& o) {
    EngineConfig c;
    if (o.fixed_dt || o.drive || !o.screenshot.empty()) {
        c.deterministic = true;
        c.fixed_frame_dt = o.fixed_dt.value_or(1.0f / 60.0f);
    }
    return c;
}

bool Finished(const Options& o, const Engine& e) {
    if (o.frames && e.time().frame_count >= *o.frames) return true;
    if (const AppControl* app = e.FindSystem<AppControl>(); app && app->quitRequested()) return true;
    if (o.seconds && e.time().time >= *o.seconds - 1e-9) return true;
    return StopWasRequested();
}

int RunHeadless(const Options& o, Engine& engine, const FrameHook& on_frame) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto last = Clock::now();
    while (!Finished(o, engine)) {
        if (engine.time().deterministic) {
            engine.Tick();
            continue;
        }
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        if (on_frame) on_frame(dt);
        engine.Tick(dt);
        last = now;
        std::this_thread::sleep_until(now + kFrame);
    }
    Log::Info("headless run ended after " + std::to_string(engine.time().frame_count) + " frames");
    return kExitOk;
}

// The settings file: --settings, else the shipped assets/config/settings.json. A broken file
// stops the program with its errors (each names the setting); the SDK key never appears.
bool LoadProgramSettings(const Options& o) {
    const std::string path = o.settings.empty() ? AssetRoot() + "/config/settings.json" : o.settings;
    if (o.settings.empty() && !std::filesystem::exists(path)) return true;  // defaults
    platform::SettingsLoad load = platform::LoadSettings(path, platform::SettingsOverridesFromEnvironment());
    if (!load.ok()) return false;  // the loader wrote each error to the log
    platform::SetCurrentSettings(std::move(load.settings));
    return true;
}

}  // namespace

int RunApp(const Options& o) {
    if (!o.log_file.empty()) {
        std::string error;
        if (!Log::SetFile(o.log_file, &error)) {
            std::cerr << "schooltown: " << error << "\n";
            return kExitFailure;
        }
    }
    if (!o.assets.empty()) {
        if (!std::filesystem::is_directory(o.assets)) {
            std::cerr << "schooltown: --assets: '" << o.assets << "' is not a directory\n";
            return kExitFailure;
        }
        SetAssetRoot(o.assets);
    }
    if (o.print_registry || o.print_tables) {
        const Json data = o.print_registry ? RegistryJson(Registry::Get()) : TablesJson(Registry::Get());
        std::cout << data.dump(1) << "\n";
        return std::cout ? kExitOk : kExitFailure;
    }
    if (!o.check_scene.empty()) return CheckScene(o.check_scene);
    if (!LoadProgramSettings(o)) return kExitFailure;
    platform::SetDataDirFlag(o.data_dir);
    if (!o.bake_navmesh.empty()) return BakeNavmeshCommand(o.bake_navmesh);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::optional<Recording> replay;
    if (!o.replay.empty()) {
        std::string error;
        replay = LoadRecording(o.replay, &error);
        if (!replay) {
            std::cerr << "schooltown: --replay: " << error << "\n";
            return kExitFailure;
        }
    }
    Engine engine(replay ? ReplayConfig(*replay) : ConfigFor(o));
    engine.SetOperationInvoker(&Registry::InvokeByName);
    SceneManager& scenes = engine.System<SceneManager>();
    Driver driver(engine);
    AddAdCommands(driver, engine);
    AddInputCommands(driver, engine);
    AddObjectCommands(driver, engine);
    AddScreenshotCommand(driver, engine);
    AddLayoutCommand(driver, engine);

    std::unique_ptr<Recorder> recorder;
    if (!o.record.empty()) {
        std::string error;
        const RecordingHeader header{o.drive ? std::string() : o.scene, engine.time().fixed_frame_dt, 0};
        recorder = Recorder::Create(o.record, header, &error);
        if (!recorder) {
            std::cerr << "schooltown: --record: " << error << "\n";
            return kExitFailure;
        }
        Recorder* r = recorder.get();
        engine.System<InputSystem>().input().SetObserver(
            [r, &engine](const InputEvent& e) { r->Input(engine.time().frame_count, e); });
        driver.SetRequestObserver([r, &engine](const std::string& cmd, const Json& request) {
            if (IsRecordedRequest(cmd)) r->Request(engine.time().frame_count, request);
        });
    }
    // The recording ends whichever way the run does.
    struct EndRecording {
        Recorder* r;
        Engine& e;
        ~EndRecording() {
            if (r) r->End(e.time().frame_count);
        }
    } end_recording{recorder.get(), engine};
    FrameHook on_frame;
    if (recorder && !engine.time().deterministic) {
        Recorder* r = recorder.get();
        on_frame = [r, &engine](float dt) { r->FrameTime(engine.time().frame_count, dt); };
    }

    // Automation never starts a browser: store pages are written to the log instead.
    const auto drive = [&driver] {
        platform::LoggingOpener opener;
        platform::SetProgramOpener(&opener);
        const int code = driver.Run(std::cin, std::cout);
        platform::SetProgramOpener(nullptr);
        return code;
    };
    if (replay) {
        if (!PlayBack(*replay, engine, driver)) return kExitFailure;
        return o.drive ? drive() : kExitOk;
    }
    if (o.drive) return drive();

    // The window (window_runner.h): the default, and --screenshot's hidden one.
    if (!o.screenshot.empty()) return RunScreenshot(o, engine);
    if (!o.headless) return RunWindow(o, engine, [] { return StopWasRequested(); }, on_frame);

    if (!scenes.LoadSceneNow(o.scene)) {
        std::cerr << "schooltown: scene '" << o.scene << "' did not load\n";
        return kExitFailure;
    }
    return RunHeadless(o, engine, on_frame);
}

}  // namespace st::app
