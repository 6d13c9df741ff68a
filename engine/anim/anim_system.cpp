#include "engine/anim/anim_system.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace st {

void AnimSystem::Append(Animator& a, std::size_t list) {
    a.list_ = std::int32_t(list);
    a.slot_ = std::int32_t(lists_[list].size());
    lists_[list].push_back(&a);
}

void AnimSystem::Remove(Animator& a) {
    if (a.list_ < 0) return;
    std::vector<Animator*>& v = lists_[std::size_t(a.list_)];
    const std::size_t slot = std::size_t(a.slot_);
    if (slot < v.size() && v[slot] == &a) {
        v[slot] = v.back();
        v[slot]->slot_ = std::int32_t(slot);
        v.pop_back();
    }
    a.list_ = -1;
    a.slot_ = -1;
}

void AnimSystem::Move(Animator& a, std::size_t list) {
    Remove(a);
    Append(a, list);
}

void AnimSystem::MoveFar(Animator& a) {
    if (a.machine_.MovesWithTimeAlone()) {
        Move(a, next_rest_list_);
        next_rest_list_ = next_rest_list_ + 1 < kLists ? next_rest_list_ + 1 : kFirstRest;
    } else {
        Move(a, next_far_list_);
        next_far_list_ = next_far_list_ % std::size_t(kFarInterval) + 1;
    }
}

void AnimSystem::Register(Animator& a) {
    if (a.list_ >= 0) return;
    a.system_ = this;
    // As if it had been advanced with the others last frame: its first frame counts whole.
    a.advanced_at_ = synced_time_;
    Append(a, 0);
}

void AnimSystem::Unregister(Animator& a) {
    CatchUp(a);  // the time until now counts; none while it is off
    Remove(a);
    a.system_ = nullptr;
}

void AnimSystem::OnSceneUnloading(Scene&) {
    for (auto& list : lists_) {
        for (Animator* a : list) {
            a->list_ = -1;
            a->slot_ = -1;
            a->system_ = nullptr;
        }
        list.clear();
    }
}

std::size_t AnimSystem::size() const {
    std::size_t n = 0;
    for (const auto& list : lists_) n += list.size();
    return n;
}

std::size_t AnimSystem::RestingCount() const {
    std::size_t n = 0;
    for (std::size_t i = kFirstRest; i < kLists; ++i) n += lists_[i].size();
    return n;
}

bool AnimSystem::IsNear(const Animator& a) const { return a.list_ == 0; }
bool AnimSystem::IsResting(const Animator& a) const { return a.list_ >= std::int32_t(kFirstRest); }

void AnimSystem::CatchUp(Animator& a) {
    if (a.list_ <= 0) return;  // near ones are up to date after every frame
    if (synced_time_ > a.advanced_at_) a.Advance(float(synced_time_ - a.advanced_at_));
    a.advanced_at_ = synced_time_;
}

void AnimSystem::Changed(Animator& a) {
    // A fade started on a resting one: it has to advance again to end it.
    if (IsResting(a) && !a.machine_.MovesWithTimeAlone()) MoveFar(a);
}

void AnimSystem::OnAfterUpdate(float dt) {
    const DetailArea& area = engine_.detailArea();
    const double now = engine_.time().time;
    synced_time_ = now;
    // Near ones first. One that left the area moves to a far list (swapping the last one in here,
    // which is looked at next).
    std::vector<Animator*>& near = lists_[0];
    for (std::size_t i = 0; i < near.size();) {
        Animator& a = *near[i];
        a.Advance(dt);
        a.advanced_at_ = now;
        if (area.active() && !area.Near(a.transform().position())) {
            MoveFar(a);
            continue;
        }
        ++i;
    }
    const std::uint64_t frame = engine_.time().frame_count;
    // This frame's slice of the far ones, by the time since each advanced; one that came into the
    // area joins the near list (after its pass: it has advanced this frame).
    std::vector<Animator*>& far = lists_[1 + std::size_t(frame % kFarInterval)];
    for (std::size_t i = 0; i < far.size();) {
        Animator& a = *far[i];
        if (now > a.advanced_at_) a.Advance(float(now - a.advanced_at_));
        a.advanced_at_ = now;
        if (area.Near(a.transform().position())) {
            Move(a, 0);
            continue;
        }
        if (a.machine_.MovesWithTimeAlone()) {
            MoveFar(a);
            continue;
        }
        ++i;
    }
    // This frame's share of the resting ones: only whether the area reached them.
    std::vector<Animator*>& resting = lists_[kFirstRest + std::size_t(frame % kRestCheckInterval)];
    for (std::size_t i = 0; i < resting.size();) {
        Animator& a = *resting[i];
        if (area.Near(a.transform().position())) {
            CatchUp(a);
            Move(a, 0);
            continue;
        }
        ++i;
    }
}

}  // namespace st
