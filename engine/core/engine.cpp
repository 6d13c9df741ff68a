#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"

namespace st {
namespace {
Engine* g_current = nullptr;

bool FrameOrder(const Component* a, const Component* b) {
    const int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->SceneOrder() < b->SceneOrder();
}

// A behaviour whose class overrides none of the per-frame entry points stays out of the frame
// list: the loops never see it.
bool HasFrameSteps(const Component& c) { return c.FramePhases() != 0; }
}  // namespace

Engine::Engine(EngineConfig config) : config_(config), scene_(std::make_unique<Scene>("Empty")) {
    time_.deterministic = config.deterministic;
    time_.fixed_frame_dt = config.fixed_frame_dt;
    time_.fixed_delta_time = config.fixed_delta_time;
    time_.max_delta_time = config.max_delta_time;
    previous_current_ = g_current;
    g_current = this;
    scene_->engine_ = this;
}

Engine::~Engine() {
    TearDown(*scene_);
    pending_scene_.reset();
    for (auto& e : sequences_)
        if (e->handle) e->handle.destroy();
    sequences_.clear();
    systems_.clear();
    if (g_current == this) g_current = previous_current_;
}

Engine* Engine::Current() { return g_current; }

void Engine::ReportFault(const Component& c, std::string_view entry, std::string_view what) {
    std::string line = c.owner_ ? c.owner_->Path() : std::string("(detached)");
    line += ' ';
    line += c.TypeName();
    line += '.';
    line += entry;
    line += ": ";
    line += what;
    Log::Error(line);
}

// ---- lifecycle -------------------------------------------------------------------------------

void Engine::Awaken(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
}

void Engine::OnComponentAttached(Component& c) {
    if (!c.owner_->activeInHierarchy()) return;
    Awaken(c);
    if (c.enabled_ && c.owner_->activeInHierarchy()) Enable(c);
}

void Engine::OnObjectActivated(GameObject& object) {
    // Index loop: Awake may add components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!object.activeInHierarchy()) return;  // a callback hid the object again
        Awaken(c);
        if (c.enabled_ && !c.running_ && object.activeInHierarchy()) Enable(c);
    }
}

void Engine::OnObjectDeactivated(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (auto* b = dynamic_cast<Behaviour*>(&c)) StopSequences(*b);
        if (c.running_) Disable(c);
    }
}

void Engine::OnComponentEnabledChanged(Component& c) {
    if (!c.owner_->activeInHierarchy()) return;
    if (c.enabled_ && !c.running_) Enable(c);
    else if (!c.enabled_ && c.running_) Disable(c);
}

void Engine::Enable(Component& c) {
    c.running_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.running_ || !c.WantsFrameSteps()) return;  // OnEnable may have disabled it again
    if (!c.started_) {
        if (!c.start_pending_) {
            c.start_pending_ = true;
            pending_starts_.push_back(&c);
        }
    } else if (c.update_slot_ == -1 && HasFrameSteps(c)) {
        c.update_slot_ = -2;  // waiting in incoming_
        incoming_.push_back(static_cast<Behaviour*>(&c));
    }
}

void Engine::Disable(Component& c) {
    c.running_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
    if (c.running_) return;  // re-enabled from OnDisable
    if (c.start_pending_) {
        c.start_pending_ = false;
        pending_starts_.erase(std::remove(pending_starts_.begin(), pending_starts_.end(), &c),
                              pending_starts_.end());
    }
    RemoveFromFrameList(c);
}

void Engine::RemoveFromFrameList(Component& c) {
    if (c.update_slot_ >= 0) {
        FrameEntry& e = frame_list_[std::size_t(c.update_slot_)];
        e.behaviour = nullptr;
        late_entries_ -= (e.phases & frame_phase::kLateUpdate) != 0;
        fixed_entries_ -= (e.phases & frame_phase::kFixedUpdate) != 0;
        ++frame_list_holes_;
    } else if (c.update_slot_ == -2) {
        incoming_.erase(std::remove(incoming_.begin(), incoming_.end(), &c), incoming_.end());
    }
    c.update_slot_ = -1;
}

// Removed entries stay as holes (the loops skip them) until a quarter of the list is holes,
// and joining behaviours are merged in from their place on: the entries before it keep their
// slots, so a few behaviours coming and going cost no pass over a large list.
void Engine::ReconcileFrameList() {
    // The latest to join are the likeliest to go: holes at the end are given back at once.
    while (!frame_list_.empty() && !frame_list_.back().behaviour) {
        frame_list_.pop_back();
        --frame_list_holes_;
    }
    constexpr std::size_t kSlack = 64;  // however short the list, this many holes may wait
    const bool close_up = frame_list_holes_ > kSlack && frame_list_holes_ * 4 > frame_list_.size();
    if (!close_up && incoming_.empty()) return;
    std::size_t renumber_from = frame_list_.size();
    if (close_up) {
        std::erase_if(frame_list_, [](const FrameEntry& e) { return e.behaviour == nullptr; });
        frame_list_holes_ = 0;
        renumber_from = 0;
    }
    if (!incoming_.empty()) {
        std::sort(incoming_.begin(), incoming_.end(), FrameOrder);
        const std::size_t from = FirstEntryAfter(*incoming_.front());
        merge_tail_.assign(frame_list_.begin() + std::ptrdiff_t(from), frame_list_.end());
        frame_list_.resize(from);
        std::size_t t = 0;
        for (Behaviour* b : incoming_) {
            for (; t < merge_tail_.size() && (!merge_tail_[t].behaviour || FrameOrder(merge_tail_[t].behaviour, b)); ++t)
                if (merge_tail_[t].behaviour) frame_list_.push_back(merge_tail_[t]);
                else --frame_list_holes_;
            b->stepped_frame_ = -1;  // its first step after joining gets its frame's delta
            frame_list_.push_back({b, std::uint32_t(NextDueFrame(*b, time_.frame_count)), b->FramePhases(),
                                   b->update_interval_ == 1, false});
            late_entries_ += (b->FramePhases() & frame_phase::kLateUpdate) != 0;
            fixed_entries_ += (b->FramePhases() & frame_phase::kFixedUpdate) != 0;
        }
        for (; t < merge_tail_.size(); ++t)
            if (merge_tail_[t].behaviour) frame_list_.push_back(merge_tail_[t]);
            else --frame_list_holes_;
        merge_tail_.clear();
        renumber_from = std::min(renumber_from, from);
        incoming_.clear();
    }
    for (std::size_t i = renumber_from; i < frame_list_.size(); ++i)
        if (Behaviour* b = frame_list_[i].behaviour) b->update_slot_ = std::int32_t(i);
}

// The first slot whose behaviour comes after `b` in the frame order (holes may stand anywhere).
std::size_t Engine::FirstEntryAfter(const Behaviour& b) const {
    std::size_t lo = 0, hi = frame_list_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        std::size_t probe = mid;
        while (probe < hi && !frame_list_[probe].behaviour) ++probe;
        if (probe == hi || FrameOrder(&b, frame_list_[probe].behaviour)) hi = mid;
        else lo = probe + 1;
    }
    return lo;
}

// ---- per-frame rates -------------------------------------------------------------------------

std::int64_t Engine::NextDueFrame(const Behaviour& b, std::int64_t from) const {
    const std::int64_t n = b.update_interval_;
    if (n <= 1) return from;
    const std::int64_t phase = std::int64_t(b.interval_phase_ % std::uint32_t(n));
    return from + ((phase - from) % n + n) % n;  // the first frame from `from` on its phase
}

void Engine::SetUpdateInterval(Behaviour& b, int frames) {
    const std::int64_t frame = time_.frame_count;
    // Steps every frame do not keep their time (see BeginStep): note the last one's now.
    if (b.update_interval_ == 1 && b.stepped_frame_ >= 0 && b.stepped_frame_ >= frame - 1)
        b.step_time_ = b.stepped_frame_ == frame ? time_.time : previous_frame_time_;
    b.update_interval_ = frames;
    b.interval_phase_ = next_interval_phase_++;
    if (b.update_slot_ < 0) return;  // not in the frame list yet: its entry is made with the rate
    FrameEntry& e = frame_list_[std::size_t(b.update_slot_)];
    e.catching_up = frames == 1 && !e.every_frame;
    e.every_frame = frames == 1;
    // A behaviour that stepped in this frame (it may be asking from its own Update) finishes
    // this frame's step; the next one falls on its phase.
    e.due_frame = std::uint32_t(NextDueFrame(b, b.stepped_frame_ == frame ? frame + 1 : frame));
}

float Engine::BeginStep(FrameEntry& e, float frame_delta) {
    const std::int64_t frame = time_.frame_count;
    Behaviour& b = *e.behaviour;
    if (b.stepped_frame_ == frame) return b.caught_up_ ? b.step_delta_ : frame_delta;
    // A behaviour that stepped in the previous frame (or has not stepped since it joined) gets
    // this frame's delta itself; one that skipped frames the game time since its last step.
    const bool consecutive = b.stepped_frame_ < 0 || b.stepped_frame_ == frame - 1;
    b.stepped_frame_ = frame;
    b.caught_up_ = !consecutive;
    e.catching_up = false;
    if (e.every_frame && consecutive) return frame_delta;
    if (!e.every_frame) e.due_frame = std::uint32_t(frame + b.update_interval_);
    b.step_delta_ = consecutive ? frame_delta : float(time_.time - b.step_time_);
    b.step_time_ = time_.time;
    return b.step_delta_;
}

void Engine::RunPendingStarts() {
    // Everything that became active starts before the next per-frame step, ordered by
    // execution order and then scene order; start-ups may activate more, which join the batch.
    while (!pending_starts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pending_starts_);
        std::stable_sort(batch.begin(), batch.end(), FrameOrder);
        for (Component* c : batch) {
            if (!c->start_pending_) continue;
            c->start_pending_ = false;
            c->started_ = true;
            auto* b = static_cast<Behaviour*>(c);
            Guard(*c, "Start", [&] { b->Start(); });
            if (c->running_ && c->update_slot_ == -1 && HasFrameSteps(*c)) {
                c->update_slot_ = -2;
                incoming_.push_back(b);
            }
        }
    }
}

// ---- frame loop ------------------------------------------------------------------------------

void Engine::AdvanceTime(float real_dt) {
    previous_frame_time_ = time_.time;
    const float unscaled = time_.deterministic ? time_.fixed_frame_dt : std::max(0.0f, real_dt);
    time_.unscaled_delta_time = unscaled;
    ++time_.frame_count;
    if (time_.deterministic) time_.realtime = double(time_.frame_count) * time_.fixed_frame_dt;
    else time_.realtime += unscaled;
    time_.delta_time = std::min(unscaled, time_.max_delta_time) * time_.time_scale;
}

// Systems are walked by index everywhere: a hook may run game code that creates the first
// component of a new system, which appends to systems_.
void Engine::Tick(float real_dt) {
    AdvanceTime(real_dt);
    const float frame_delta = time_.delta_time;

    // What became active since the last frame's start-ups (a scene a background load swapped in
    // at the end of that frame) starts before the frame's input reaches it.
    RunPendingStarts();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();
    RunPendingStarts();
    accumulator_ += frame_delta;
    RunFixedSteps();

    time_.time += frame_delta;
    time_.delta_time = frame_delta;
    RunPendingStarts();
    ReconcileFrameList();
    const std::int64_t frame = time_.frame_count;
    // The entry is not used after the call: the call may remove behaviours or switch scenes.
    for (std::size_t i = 0; i < frame_list_.size(); ++i) {
        FrameEntry& e = frame_list_[i];
        if (!(e.phases & frame_phase::kUpdate) || !Due(e, frame) || !e.behaviour) continue;
        Behaviour* b = e.behaviour;
        if (e.every_frame && !e.catching_up) {
            // The common case: nothing to read before the call (it stepped in the last frame or
            // has just joined), only the step to note.
            b->stepped_frame_ = frame;
            b->caught_up_ = false;
            time_.delta_time = frame_delta;
        } else {
            time_.delta_time = BeginStep(e, frame_delta);
        }
        Guard(*b, "Update", [b] { b->Update(); });
    }
    time_.delta_time = frame_delta;
    ResumeSequences();
    RunDelayedCalls();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterUpdate(frame_delta);

    ReconcileFrameList();
    for (std::size_t i = 0; late_entries_ && i < frame_list_.size(); ++i) {
        FrameEntry& e = frame_list_[i];
        if (!(e.phases & frame_phase::kLateUpdate) || !e.behaviour) continue;
        if (!Due(e, frame) && e.behaviour->stepped_frame_ != frame) continue;  // not its frame
        Behaviour* b = e.behaviour;
        time_.delta_time = BeginStep(e, frame_delta);
        Guard(*b, "LateUpdate", [b] { b->LateUpdate(); });
    }
    time_.delta_time = frame_delta;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();

    EndOfFrame();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
}

void Engine::RunFixedSteps() {
    const float step = time_.fixed_delta_time;
    if (step <= 0) return;
    while (accumulator_ >= step - 1e-7) {
        accumulator_ -= step;
        time_.in_fixed_step = true;
        time_.delta_time = step;
        time_.fixed_time += step;
        ReconcileFrameList();
        for (std::size_t i = 0; fixed_entries_ && i < frame_list_.size(); ++i) {
            const FrameEntry& e = frame_list_[i];
            if (!(e.phases & frame_phase::kFixedUpdate) || !e.behaviour) continue;
            Behaviour* b = e.behaviour;
            Guard(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
        }
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(step);
        time_.in_fixed_step = false;
        RunPendingStarts();
    }
}

// ---- timed sequences -------------------------------------------------------------------------

SequenceId Engine::StartSequence(Behaviour& owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return 0;
    auto entry = std::make_unique<SequenceEntry>();
    entry->id = next_sequence_id_++;
    entry->owner = &owner;
    entry->anchor = owner.GetAnchor();
    entry->handle = h;
    SequenceEntry& e = *entry;
    sequences_.push_back(std::move(entry));
    const SequenceId id = e.id;
    // Runs at once up to its first wait. sequences_ may grow inside: keep a stable pointer.
    if (!ResumeOne(e)) e.cancelled = true;
    return id;
}

bool Engine::ResumeOne(SequenceEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& promise = e.handle.promise();
    if (promise.error) {
        std::string what = "unknown failure";
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        promise.error = nullptr;
        ReportFault(*e.owner, "sequence", what);
        return false;
    }
    if (e.handle.done()) return false;
    ArmWait(e);
    return true;
}

void Engine::ArmWait(SequenceEntry& e) {
    const WaitRequest& w = e.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::Frames:
            e.wait_frame = time_.frame_count + std::int64_t(w.amount);
            break;
        case WaitKind::GameSeconds:
            e.wait_time = time_.time + w.amount;
            break;
        case WaitKind::RealSeconds:
            e.wait_time = time_.realtime + w.amount;
            break;
        default:
            e.wait_frame = time_.frame_count + 1;
            break;
    }
}

bool Engine::SequenceReady(const SequenceEntry& e) const {
    const WaitRequest& w = e.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::GameSeconds: return time_.time >= e.wait_time - 1e-9;
        case WaitKind::RealSeconds: return time_.realtime >= e.wait_time - 1e-9;
        case WaitKind::Until: return !w.condition || w.condition();
        default: return time_.frame_count >= e.wait_frame;
    }
}

void Engine::ResumeSequences() {
    // Only the sequences waiting before this pass resume in it.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count && i < sequences_.size(); ++i) {
        SequenceEntry& e = *sequences_[i];
        if (e.cancelled || !e.anchor->alive) {
            e.cancelled = true;
            continue;
        }
        bool ready = false;
        Guard(*e.owner, "sequence", [&] { ready = SequenceReady(e); });
        if (ready && !ResumeOne(e)) e.cancelled = true;
    }
    // Drop finished and cancelled ones (none is running now).
    auto dead = std::remove_if(sequences_.begin(), sequences_.end(), [](const auto& e) {
        if (!e->cancelled) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
    sequences_.erase(dead, sequences_.end());
}

void Engine::StopSequence(SequenceId id) {
    for (auto& e : sequences_)
        if (e->id == id) e->cancelled = true;
}

void Engine::StopSequences(const Behaviour& owner) {
    for (auto& e : sequences_)
        if (e->owner == &owner) e->cancelled = true;
}

std::size_t Engine::RunningSequenceCount() const {
    std::size_t n = 0;
    for (const auto& e : sequences_)
        if (!e->cancelled && e->anchor->alive) ++n;
    return n;
}

// ---- delayed calls ---------------------------------------------------------------------------

void Engine::Invoke(Behaviour& owner, std::string_view op, float delay, float repeat_rate) {
    invokes_.push_back({&owner, owner.GetAnchor(), std::string(op),
                        time_.time + std::max(0.0f, delay), repeat_rate, false});
}

void Engine::CancelInvoke(const Behaviour& owner, std::string_view op) {
    for (auto& e : invokes_)
        if (e.owner == &owner && (op.empty() || e.op == op)) e.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour& owner, std::string_view op) const {
    for (const auto& e : invokes_)
        if (!e.cancelled && e.anchor->alive && e.owner == &owner && (op.empty() || e.op == op))
            return true;
    return false;
}

void Engine::RunDelayedCalls() {
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || !invokes_[i].anchor->alive) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_.time < invokes_[i].due - 1e-9) continue;
        Behaviour* owner = invokes_[i].owner;
        const std::string op = invokes_[i].op;  // the vector may grow during the call
        if (invokes_[i].rate > 0) invokes_[i].due += invokes_[i].rate;
        else invokes_[i].cancelled = true;
        // Inactive objects get no calls: a call that falls due while hidden is dropped.
        if (!owner->IsActiveAndEnabled()) {
            invokes_[i].cancelled = true;
            continue;
        }
        std::string error;
        bool found = false;
        Guard(*owner, "Invoke", [&] { found = invoker_ && invoker_(*owner, op, error); });
        if (!found && !error.empty()) ReportFault(*owner, "Invoke", error);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.cancelled; }),
                   invokes_.end());
}

// ---- destruction and scenes ------------------------------------------------------------------

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroy_pending_ || !object->anchor_->alive) return;
    destroy_queue_.emplace_back(object, object->anchor_);
}

void Engine::DestroyNow(GameObject& object) {
    // Children first, then this object: OnDisable and OnDestroy, then free.
    while (!object.children_.empty()) DestroyNow(*object.children_.back());
    if (object.activeInHierarchy()) {
        object.destroy_pending_ = true;
        object.RefreshHierarchyActive();
    }
    object.destroy_pending_ = true;
    for (auto& c : object.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            StopSequences(*b);
            CancelInvoke(*b, {});
        }
        if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        RemoveFromFrameList(*c);
        if (c->start_pending_) {
            c->start_pending_ = false;
            pending_starts_.erase(
                std::remove(pending_starts_.begin(), pending_starts_.end(), c.get()),
                pending_starts_.end());
        }
        c->anchor_->alive = false;
    }
    object.anchor_->alive = false;
    Scene& scene = object.scene();
    if (object.parent_) {
        auto& sib = object.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &object), sib.end());
        object.LinkParent(nullptr);
        ++scene.hierarchy_version_;
    } else {
        scene.RemoveRoot(&object);
    }
    // The object itself is freed at the end of the batch.
    destroyed_.push_back(&object);
}

void Engine::EndOfFrame() {
    while (!destroy_queue_.empty()) {
        std::vector<std::pair<GameObject*, AnchorPtr>> batch;
        batch.swap(destroy_queue_);
        // An entry whose parent came earlier in the batch went with it (its anchor is dead).
        for (const auto& [object, anchor] : batch)
            if (anchor->alive) DestroyNow(*object);
        scene_->Free(destroyed_);
    }
    if (pending_scene_) SetScene(std::move(pending_scene_));
    retired_scenes_.clear();
}

void Engine::TearDown(Scene& scene) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(scene);
    // Deactivate everything (OnDisable), then OnDestroy, then kill anchors.
    for (GameObject* root : std::vector<GameObject*>(scene.roots_)) {
        root->destroy_pending_ = true;
        root->RefreshHierarchyActive();
    }
    for (const auto& o : scene.objects()) {
        o->destroy_pending_ = true;
        for (auto& c : o->components_) {
            if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            c->anchor_->alive = false;
            c->update_slot_ = -1;
            c->start_pending_ = false;
        }
        o->anchor_->alive = false;
    }
    for (auto& e : sequences_) e->cancelled = true;
    for (auto& e : invokes_) e.cancelled = true;
    frame_list_.clear();
    frame_list_holes_ = 0;
    late_entries_ = fixed_entries_ = 0;
    incoming_.clear();
    pending_starts_.clear();
    destroy_queue_.clear();
    // Sequences of the old scene are destroyed here, outside any resume.
    auto dead = std::remove_if(sequences_.begin(), sequences_.end(), [](const auto& e) {
        if (e->running) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
    sequences_.erase(dead, sequences_.end());
    invokes_.clear();
    scene.engine_ = nullptr;
}

void Engine::SetScene(std::unique_ptr<Scene> scene) {
    if (!scene) scene = std::make_unique<Scene>("Empty");
    TearDown(*scene_);
    // The old scene may be the caller's own stack frame owner; free it at the end of the frame.
    retired_scenes_.push_back(std::move(scene_));
    scene_ = std::move(scene);
    scene_->engine_ = this;
    for (std::size_t i = 0; i < scene_->roots_.size(); ++i) scene_->roots_[i]->RefreshHierarchyActive();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneActivated(*scene_);
}

void Engine::RequestScene(std::unique_ptr<Scene> scene) { pending_scene_ = std::move(scene); }

// ---- shorthands ------------------------------------------------------------------------------

GameObject* FindObject(std::string_view name) {
    Engine* e = Engine::Current();
    return e ? e->scene().Find(name) : nullptr;
}

GameObject* FindWithTag(std::string_view tag) {
    Engine* e = Engine::Current();
    return e ? e->scene().FindWithTag(tag) : nullptr;
}

void Destroy(GameObject* object) {
    if (Engine* e = Engine::Current()) e->Destroy(object);
}

GameObject& Instantiate(std::string name, GameObject* parent) {
    Engine* e = Engine::Current();
    Scene& s = parent ? parent->scene() : e->scene();
    return s.CreateObject(std::move(name), parent);
}

}  // namespace st
