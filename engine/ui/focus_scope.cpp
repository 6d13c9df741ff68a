#include "engine/ui/focus_scope.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace st {
namespace {

// The scopes shown now, so that only the topmost one answers.
std::vector<FocusScope*>& LiveScopes() {
    static std::vector<FocusScope*> scopes;
    return scopes;
}

bool Down(const Input& input, const char* name) { return input.key_map().Find(name) && input.GetButtonDown(name); }

bool IsBelow(const GameObject* o, const GameObject& top) {
    for (; o; o = o->parent())
        if (o == &top) return true;
    return false;
}

// How far `to` lies from `from` in the direction (dx, dy) of the screen (y down); a button off
// that side scores nothing. Straight ahead counts less than off to the side.
float Score(Vec2 from, Vec2 to, Vec2 dir) {
    const Vec2 d = to - from;
    const float ahead = d.x * dir.x + d.y * dir.y;
    if (ahead <= 0.5f) return std::numeric_limits<float>::infinity();
    const float aside = std::abs(d.x * dir.y - d.y * dir.x);
    return ahead + 2.0f * aside;
}

}  // namespace

void FocusScope::OnEnable() {
    LiveScopes().push_back(this);
    if (UiSystem* ui = UiSystem::For(*this)) ui->AddFrameListener(*this);
}

void FocusScope::OnDisable() {
    std::erase(LiveScopes(), this);
    if (UiSystem* ui = UiSystem::Existing(*this)) ui->RemoveFrameListener(*this);
    Focus(nullptr);
}

int FocusScope::SortingOrder() const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

std::vector<Button*> FocusScope::Candidates(const UiSystem& ui) const {
    std::vector<Button*> out;
    for (Button* b : gameObject().GetComponentsInChildren<Button>()) {
        if (!b->IsActiveAndEnabled() || !b->interactable) continue;
        const UiRect* r = b->gameObject().GetComponent<UiRect>();
        if (r == nullptr || r->screenRect.z <= 0 || r->screenRect.w <= 0) continue;
        if (IsBelow(ui.HitTestLaidOut(r->ScreenCenter()), b->gameObject())) out.push_back(b);
    }
    return out;
}

void FocusScope::Focus(Button* button) {
    Button* old = focused_.Get();
    if (old == button) return;
    if (old)
        if (Image* image = old->gameObject().GetComponent<Image>()) image->color = restore_;
    focused_ = button;
    if (!button) return;
    if (Image* image = button->gameObject().GetComponent<Image>()) {
        restore_ = image->color;
        image->color = {restore_.r * focusColor.r, restore_.g * focusColor.g, restore_.b * focusColor.b,
                        restore_.a * focusColor.a};
    }
}

void FocusScope::AfterPointerEvents(const Input& input) {
    UiSystem* ui = UiSystem::Existing(*this);
    if (!ui) return;
    const std::vector<Button*> candidates = Candidates(*ui);
    // Another shown scope above this one with buttons of its own takes the controller.
    for (FocusScope* other : LiveScopes()) {
        if (other == this || other->SortingOrder() <= SortingOrder()) continue;
        if (!other->Candidates(*ui).empty()) {
            Focus(nullptr);
            return;
        }
    }
    if (std::find(candidates.begin(), candidates.end(), focused_.Get()) == candidates.end()) Focus(nullptr);
    if (candidates.empty()) return;

    const struct {
        const char* name;
        Vec2 dir;
    } moves[] = {{kUp, {0, -1}}, {kDown, {0, 1}}, {kLeft, {-1, 0}}, {kRight, {1, 0}}};
    for (const auto& m : moves) {
        if (!Down(input, m.name)) continue;
        Button* best = nullptr;
        float best_score = std::numeric_limits<float>::infinity();
        if (Button* from = focused_.Get()) {
            const Vec2 at = from->gameObject().GetComponent<UiRect>()->ScreenCenter();
            for (Button* b : candidates) {
                if (b == from) continue;
                const float s = Score(at, b->gameObject().GetComponent<UiRect>()->ScreenCenter(), m.dir);
                if (s < best_score) best = b, best_score = s;
            }
            if (!best) best = from;  // nothing that way: stay
        } else {
            // The first move: the button nearest the top left of the panel.
            for (Button* b : candidates) {
                const Vec4 r = b->gameObject().GetComponent<UiRect>()->screenRect;
                const float s = r.x + r.y;
                if (s < best_score) best = b, best_score = s;
            }
        }
        Focus(best);
        ui->ClaimButtonDown(m.name);
        break;
    }
    // The press belongs to the highlight: a shortcut on the same key (the main panel's A
    // beside a panel without a backdrop) does not click as well. With no highlight it does.
    if (Down(input, kPress))
        if (Button* b = focused_.Get()) {
            ui->ClaimButtonDown(kPress);
            b->Click();
        }
}

}  // namespace st
