#pragma once
// Engine: the frame loop and lifecycle dispatch. One frame:
//   input -> start-ups -> fixed steps (accumulated, capped) -> per-frame steps -> timed sequences
//   and delayed calls -> late steps -> end of frame (destruction, scene switch) -> render.
// Every call into a behaviour is guarded: a fault ends that call with one error line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/detail_area.h"
#include "engine/core/engine_system.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace st {

struct EngineConfig {
    bool deterministic = false;
    float fixed_frame_dt = 1.0f / 60.0f;  // frame duration in deterministic mode
    float fixed_delta_time = 0.02f;
    float max_delta_time = 1.0f / 3.0f;
};

// Calls a registered operation without arguments by name; installed by the registry.
using OperationInvoker = std::function<bool(Component&, std::string_view op, std::string& error)>;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that game code talks to (the most recently constructed live one).
    static Engine* Current();

    // Runs one frame. real_dt is ignored in deterministic mode.
    void Tick(float real_dt = 0);
    // Runs the start-ups pending now (the driver uses it after a load).
    void RunPendingStarts();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // Where full detail is needed this frame (NavDetailArea keeps it on its object); none by
    // default.
    DetailArea& detailArea() { return detail_area_; }
    const DetailArea& detailArea() const { return detail_area_; }

    // The live scene. Replacing it destroys every object of the old one.
    Scene& scene() { return *scene_; }
    void SetScene(std::unique_ptr<Scene> scene);            // at once
    void RequestScene(std::unique_ptr<Scene> scene);        // at the end of this frame
    bool HasPendingScene() const { return pending_scene_ != nullptr; }

    // Deferred destruction of an object and its children.
    void Destroy(GameObject* object);

    // Systems, created on first use, called in creation order.
    template <class T>
    T& System() {
        auto it = systems_by_type_.find(typeid(T));
        if (it != systems_by_type_.end()) return *static_cast<T*>(it->second);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        systems_by_type_[typeid(T)] = sys.get();
        systems_.push_back(std::move(sys));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_by_type_.find(typeid(T));
        return it == systems_by_type_.end() ? nullptr : static_cast<T*>(it->second);
    }

    void SetOperationInvoker(OperationInvoker invoker) { invoker_ = std::move(invoker); }
    const OperationInvoker& operationInvoker() const { return invoker_; }

    // Guards one call into a component: a fault ends it and writes one error line naming the
    // object path, the class, the entry point and what went wrong. Returns false on a fault.
    template <class F>
    bool Guard(Component& c, const char* entry, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            ReportFault(c, entry, e.what());
        } catch (...) {
            ReportFault(c, entry, "unknown failure");
        }
        return false;
    }
    static void ReportFault(const Component& c, std::string_view entry, std::string_view what);

    // Timed sequences and delayed calls (behaviours call these through their own methods).
    SequenceId StartSequence(Behaviour& owner, Sequence sequence);
    void StopSequence(SequenceId id);
    void StopSequences(const Behaviour& owner);
    std::size_t RunningSequenceCount() const;

    void Invoke(Behaviour& owner, std::string_view op, float delay, float repeat_rate);
    void CancelInvoke(const Behaviour& owner, std::string_view op);  // empty op: all
    bool IsInvoking(const Behaviour& owner, std::string_view op) const;

    // Lifecycle entry from objects (activation changes).
    void OnObjectActivated(GameObject& object);
    void OnObjectDeactivated(GameObject& object);
    void OnComponentEnabledChanged(Component& c);
    void OnComponentAttached(Component& c);

    std::size_t FrameListSize() const { return frame_list_.size() - frame_list_holes_; }

    // Behaviour::SetUpdateInterval: takes effect from the behaviour's next step.
    void SetUpdateInterval(Behaviour& b, int frames);

private:
    struct SequenceEntry {
        SequenceId id;
        Behaviour* owner;
        AnchorPtr anchor;
        Sequence::Handle handle;
        std::int64_t wait_frame = 0;
        double wait_time = 0;
        bool cancelled = false;
        bool running = false;
    };
    struct InvokeEntry {
        Behaviour* owner;
        AnchorPtr anchor;
        std::string op;
        double due = 0;
        float rate = -1;  // < 0: once
        bool cancelled = false;
    };

    void Awaken(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void ReconcileFrameList();
    std::size_t FirstEntryAfter(const Behaviour& b) const;
    void RemoveFromFrameList(Component& c);
    void RunFixedSteps();
    void ResumeSequences();
    bool ResumeOne(SequenceEntry& e);  // false when finished
    bool SequenceReady(const SequenceEntry& e) const;
    void ArmWait(SequenceEntry& e);
    void RunDelayedCalls();
    void EndOfFrame();
    void DestroyNow(GameObject& object);
    void TearDown(Scene& scene);
    void AdvanceTime(float real_dt);

    EngineConfig config_;
    TimeState time_;
    double accumulator_ = 0;
    double previous_frame_time_ = 0;  // game time of the previous frame's per-frame steps
    DetailArea detail_area_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> pending_scene_;
    std::vector<std::unique_ptr<Scene>> retired_scenes_;

    // A started behaviour with per-frame entry points, and what the loops need to skip it
    // without touching the behaviour: the entry points its class overrides and whether this is
    // its frame. Sixteen bytes: the list is read every frame.
    struct FrameEntry {
        Behaviour* behaviour;     // null once removed (a hole until the list closes up)
        std::uint32_t due_frame;  // on an interval: the frame of its next step (low 32 bits)
        std::uint8_t phases;      // frame_phase bits
        bool every_frame;         // no interval
        bool catching_up;         // back to every frame: its next step covers the skipped time
    };
    static bool Due(const FrameEntry& e, std::int64_t frame) {
        return e.every_frame || std::int32_t(std::uint32_t(frame) - e.due_frame) >= 0;
    }
    // Marks the behaviour's step in the current frame (once per frame) and returns its deltaTime.
    float BeginStep(FrameEntry& e, float frame_delta);
    std::int64_t NextDueFrame(const Behaviour& b, std::int64_t from) const;

    // Started behaviours that get per-frame steps, sorted by (execution order, sequence).
    std::vector<FrameEntry> frame_list_;
    // Entries that override LateUpdate and FixedUpdate (as of the last reconcile): a loop with
    // none is not walked.
    std::size_t late_entries_ = 0, fixed_entries_ = 0;
    std::size_t frame_list_holes_ = 0;  // removed entries not closed up yet
    std::vector<Behaviour*> incoming_;
    std::vector<FrameEntry> merge_tail_;  // kept for its capacity
    std::vector<Component*> pending_starts_;
    std::uint32_t next_interval_phase_ = 0;  // spreads behaviours on an interval over the frames

    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    SequenceId next_sequence_id_ = 1;
    std::vector<InvokeEntry> invokes_;
    // Objects to destroy at the end of the frame, with their anchors so an entry whose object
    // went with its parent earlier in the batch is recognised without touching freed memory.
    std::vector<std::pair<GameObject*, AnchorPtr>> destroy_queue_;
    std::vector<GameObject*> destroyed_;  // of the batch being destroyed, freed at its end

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systems_by_type_;
    OperationInvoker invoker_;
    Engine* previous_current_ = nullptr;
};

// Shorthands for game code, acting on the current engine and its scene.
GameObject* FindObject(std::string_view name);
GameObject* FindWithTag(std::string_view tag);
void Destroy(GameObject* object);
GameObject& Instantiate(std::string name, GameObject* parent = nullptr);

}  // namespace st
