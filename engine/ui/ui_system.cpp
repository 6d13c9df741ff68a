#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.h"
#include "engine/ui/button_shortcut.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/touch_widgets.h"

namespace st {
namespace {

// Sibling indices from the top level down: orders objects as the hierarchy lists them.
std::vector<int> HierarchyKey(const GameObject& object) {
    std::vector<int> key;
    for (const GameObject* o = &object; o; o = o->parent()) key.push_back(o->SiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

bool HasCanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        const Canvas* c = o->GetComponent<Canvas>();
        if (c && c->enabled()) return true;
    }
    return false;
}

bool IsRaycastTarget(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) return true;
        if (const auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget) return true;
        if (const auto* touch = dynamic_cast<const TouchControl*>(c.get()); touch && touch->raycastTarget) return true;
    }
    return false;
}

bool Contains(const Vec4& r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w; }

Vec2 ScreenOf(const Engine* engine) {
    if (engine)
        if (const UiSystem* ui = engine->FindSystem<UiSystem>()) return ui->screen_size();
    return {UiSystem::kDefaultScreenWidth, UiSystem::kDefaultScreenHeight};
}

// The root rectangle of a canvas in its own units.
Vec4 RootRect(const Canvas& canvas, Vec2 screen, float scale) {
    if (canvas.renderMode == CanvasRenderMode::WorldSpace) {
        if (const UiRect* r = canvas.gameObject().GetComponent<UiRect>()) return WorldCanvasRect(SpecOf(*r));
        RectSpec spec;
        spec.sizeDelta = canvas.referenceResolution;
        return WorldCanvasRect(spec);
    }
    return {0, 0, screen.x / scale, screen.y / scale};
}

float ScaleOf(const Canvas& canvas, Vec2 screen) {
    if (canvas.renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    return CanvasScaleFactor(screen, canvas.referenceResolution, canvas.matchWidthOrHeight, canvas.scaleMode);
}

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : engine_(engine), input_(engine.System<InputSystem>()), router_(std::make_unique<PointerRouter>(*this)) {}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::For(const Component& c) {
    Engine* e = c.gameObject().scene().engine();
    return e ? &e->System<UiSystem>() : nullptr;
}

UiSystem* UiSystem::Existing(const Component& c) {
    Engine* e = c.gameObject().scene().engine();
    return e ? e->FindSystem<UiSystem>() : nullptr;
}

bool UiSystem::SetScreenSize(Vec2 pixels) {
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y) || pixels.x < 1 || pixels.y < 1) return false;
    screen_size_ = pixels;
    return true;
}

void UiSystem::SetDragThreshold(float pixels) {
    if (std::isfinite(pixels) && pixels >= 0) drag_threshold_ = pixels;
}

float UiSystem::ScaleFactor(const Canvas& canvas) const { return ScaleOf(canvas, screen_size_); }

// ---- registration ----

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::AddFrameListener(UiFrameListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void UiSystem::RemoveFrameListener(UiFrameListener& listener) { std::erase(listeners_, &listener); }

void UiSystem::OnSceneUnloading(Scene&) {
    canvases_.clear();
    listeners_.clear();
    nodes_.clear();
    passes_.clear();
    text_cache_.clear();
    router_->Reset();
}

// ---- layout ----

std::vector<Canvas*> UiSystem::RootCanvasesInOrder() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> roots;
    for (Canvas* c : canvases_) {
        if (!c->IsActiveAndEnabled() || HasCanvasAbove(c->gameObject())) continue;
        roots.push_back({c, HierarchyKey(c->gameObject())});
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (const Entry& e : roots) out.push_back(e.canvas);
    return out;
}

void UiSystem::Layout() {
    nodes_.clear();
    passes_.clear();
    for (Canvas* canvas : RootCanvasesInOrder()) LayoutCanvas(*canvas);
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    CanvasPass pass;
    pass.canvas = &canvas;
    pass.screen = canvas.renderMode != CanvasRenderMode::WorldSpace;
    pass.scale = ScaleOf(canvas, screen_size_);
    pass.first = nodes_.size();
    Visit(canvas.gameObject(), RootRect(canvas, screen_size_, pass.scale), pass, true);
    pass.end = nodes_.size();
    passes_.push_back(pass);
}

void UiSystem::Visit(GameObject& object, const Vec4& parent_units, CanvasPass& pass, bool root) {
    UiRect* rect = object.GetComponent<UiRect>();
    const Vec4 units = root || !rect ? parent_units : LayoutRect(parent_units, SpecOf(*rect));
    Node node;
    node.object = &object;
    node.rect = rect;
    node.draw = pass.screen ? UnitsToScreen(units, pass.scale, screen_size_.y) : UnitsToYDown(units);
    if (rect) {
        rect->rect = units;
        rect->screenRect = pass.screen ? node.draw : Vec4(0.0f);
        rect->pixelsPerUnit = pass.screen ? pass.scale : 0.0f;
    }
    nodes_.push_back(node);
    // A slider places its fill and handle before they are laid out below it.
    if (Slider* slider = object.GetComponent<Slider>(); slider && slider->IsActiveAndEnabled()) slider->ApplyToRects();
    for (GameObject* child : object.children())
        if (child->activeInHierarchy()) Visit(*child, units, pass, false);
}

GameObject* UiSystem::HitTestLaidOut(Vec2 p) const {
    for (auto pass = passes_.rbegin(); pass != passes_.rend(); ++pass) {
        if (!pass->screen) continue;
        for (std::size_t i = pass->end; i-- > pass->first;) {
            const Node& n = nodes_[i];
            if (n.object->activeInHierarchy() && Contains(n.draw, p) && IsRaycastTarget(*n.object)) return n.object;
        }
    }
    return nullptr;
}

GameObject* UiSystem::HitTest(Vec2 p) {
    Layout();
    return HitTestLaidOut(p);
}

// ---- the frame ----

void UiSystem::OnInput() {
    Layout();
    const Input& input = input_.input();
    // Copies: listeners come and go while handlers run; a removed one is skipped.
    const std::vector<UiFrameListener*> listeners = listeners_;
    auto still_listening = [this](UiFrameListener* l) {
        return std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end();
    };
    for (UiFrameListener* l : listeners)
        if (still_listening(l)) l->BeforePointerEvents(input);
    router_->Process(input);
    for (UiFrameListener* l : std::vector<UiFrameListener*>(listeners_))
        if (still_listening(l)) l->AfterPointerEvents(input);
    ClickShortcuts(input);
}

void UiSystem::ClickShortcuts(const Input& input) {
    // Nodes are in drawing order, so the last match of a name is the topmost button.
    std::vector<std::pair<std::string, Ref<Button>>> topmost;
    for (const Node& n : nodes_) {
        const ButtonShortcut* shortcut = n.object->GetComponent<ButtonShortcut>();
        if (shortcut == nullptr || !shortcut->enabled() || shortcut->button.empty()) continue;
        if (!n.object->activeInHierarchy() || !input.key_map().Find(shortcut->button)) continue;
        Button* button = n.object->GetComponent<Button>();
        if (button == nullptr || !button->IsActiveAndEnabled() || !button->interactable) continue;
        if (!input.GetButtonDown(shortcut->button)) continue;
        auto it = std::find_if(topmost.begin(), topmost.end(), [&](const auto& t) { return t.first == shortcut->button; });
        if (it == topmost.end()) topmost.emplace_back(shortcut->button, Ref<Button>(button));
        else it->second = Ref<Button>(button);
    }
    for (auto& [name, button] : topmost)
        if (Button* b = button.Get(); b && b->IsActiveAndEnabled()) b->Click();
}

// ---- free functions ----

Vec2 ScreenSize() { return ScreenOf(Engine::Current()); }

Vec4 CurrentUnitsRect(const GameObject& object) {
    // The chain from the root canvas (or the top) down to the object.
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        const Canvas* c = o->GetComponent<Canvas>();
        if (c && c->enabled() && !HasCanvasAbove(*o)) {
            root = c;
            break;
        }
    }
    std::reverse(chain.begin(), chain.end());
    Vec4 units(0.0f);
    std::size_t start = 0;
    if (root) {
        const Vec2 screen = ScreenOf(object.scene().engine());
        units = RootRect(*root, screen, ScaleOf(*root, screen));
        start = 1;
    }
    for (std::size_t i = start; i < chain.size(); ++i)
        if (const UiRect* r = chain[i]->GetComponent<UiRect>()) units = LayoutRect(units, SpecOf(*r));
    return units;
}

}  // namespace st
