/*
 * Keeps the registered canvases in drawing order, lays their objects out into one flat node list,
 * and runs pointer handling and button shortcuts over that list. Visit appends a parent before its
 * children, and a CanvasPass marks each canvas's range of nodes, so reading forward gives drawing
 * order and reading backward finds the topmost object. Hit tests and shortcuts use the nodes of
 * the latest layout, which is why OnInput lays out the screen canvases before anything else.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/button_shortcut.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/touch_widgets.h"

namespace st {
namespace {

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

// Left and top edges belong to the rectangle, right and bottom do not, so two rectangles that
// share an edge never both contain a point on it.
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
    // Dividing by the scale turns pixels into canvas units: a 1920 x 1080 screen at scale 1.5
    // gives a root of 1280 x 720.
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

// Null only when the scene has no engine, whereas Existing also returns null when the engine has
// no UiSystem yet.
UiSystem* UiSystem::For(const Component& c) {
    Engine* e = c.gameObject().scene().engine();
    return e ? &e->System<UiSystem>() : nullptr;
}

UiSystem* UiSystem::Existing(const Component& c) {
    Engine* e = c.gameObject().scene().engine();
    return e ? e->FindSystem<UiSystem>() : nullptr;
}

bool UiSystem::SetScreenSize(Vec2 pixels) {
    // A rejected size leaves the previous one in force, so layout does not see a screen smaller
    // than one pixel or a non-finite one.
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
    order_dirty_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    std::erase(ordered_roots_, &canvas);  // never left pointing at a canvas that is gone
    std::erase(screen_roots_, &canvas);
    // The sorting and mode lists may now be longer than the root lists they run parallel to. The
    // flag forces a rebuild before OrderedRootCanvases compares them by index.
    order_dirty_ = true;
}

void UiSystem::AddFrameListener(UiFrameListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void UiSystem::RemoveFrameListener(UiFrameListener& listener) { std::erase(listeners_, &listener); }

// Drops everything that points at objects of the scene, including the text cache, whose keys are
// addresses of Text components.
void UiSystem::OnSceneUnloading(Scene&) {
    canvases_.clear();
    ordered_roots_.clear();
    ordered_sorting_.clear();
    ordered_modes_.clear();
    screen_roots_.clear();
    screen_sorting_.clear();
    order_dirty_ = true;
    listeners_.clear();
    nodes_.clear();
    passes_.clear();
    text_cache_.clear();
    router_->Reset();
}

// ---- layout ----

const std::vector<Canvas*>& UiSystem::OrderedRootCanvases(RootSet set) {
    const Scene& scene = engine_.scene();
    // Sorting order and render mode are compared with the copies taken at the last rebuild,
    // because they can be changed on a canvas without telling this system. The loops do not run
    // when the order is already known to be stale.
    bool stale = order_dirty_ || order_scene_ != &scene || order_hierarchy_version_ != scene.hierarchy_version();
    if (set == RootSet::ScreenOnly) {
        for (std::size_t i = 0; !stale && i < screen_roots_.size(); ++i)
            stale = screen_roots_[i]->sortingOrder != screen_sorting_[i] ||
                    screen_roots_[i]->renderMode == CanvasRenderMode::WorldSpace;
    } else {
        for (std::size_t i = 0; !stale && i < ordered_roots_.size(); ++i)
            stale = ordered_roots_[i]->sortingOrder != ordered_sorting_[i] ||
                    ordered_roots_[i]->renderMode != ordered_modes_[i];
    }
    if (stale) RebuildCanvasOrder();
    return set == RootSet::ScreenOnly ? screen_roots_ : ordered_roots_;
}

void UiSystem::RebuildCanvasOrder() {
    const Scene& scene = engine_.scene();
    order_dirty_ = false;
    order_scene_ = &scene;
    order_hierarchy_version_ = scene.hierarchy_version();
    // A multimap, since one object may hold several registered canvases.
    ordered_roots_.clear();
    // One walk of the hierarchy puts the registered root canvases in hierarchy order.
    std::unordered_multimap<const GameObject*, Canvas*> holders;
    holders.reserve(canvases_.size());
    for (Canvas* c : canvases_) holders.emplace(&c->gameObject(), c);
    std::unordered_set<const Canvas*> placed;
    placed.reserve(canvases_.size());
    // Roots and children are pushed in reverse so that the first one is popped first. Roots A and
    // B, with C a child of A, are visited as A, C, B.
    std::vector<const GameObject*> stack(scene.roots().rbegin(), scene.roots().rend());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        const auto [first, last] = holders.equal_range(o);
        for (auto it = first; it != last; ++it)
            if (placed.insert(it->second).second) ordered_roots_.push_back(it->second);
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    // Canvases outside the scene's hierarchy (none in practice) keep their registration order.
    for (Canvas* c : canvases_)
        if (!placed.count(c)) ordered_roots_.push_back(c);
    // Nested canvases are dropped here because their objects are laid out as part of the enclosing
    // canvas; keeping them would add their nodes twice.
    std::erase_if(ordered_roots_,
                  [](const Canvas* c) { return !c->IsActiveAndEnabled() || HasCanvasAbove(c->gameObject()); });
    // The sort must be stable to keep hierarchy order among equals: A, B, C with orders 1, 0, 1
    // become B, A, C.
    std::stable_sort(ordered_roots_.begin(), ordered_roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    ordered_sorting_.clear();
    ordered_modes_.clear();
    screen_roots_.clear();
    screen_sorting_.clear();
    for (Canvas* c : ordered_roots_) {
        ordered_sorting_.push_back(c->sortingOrder);
        ordered_modes_.push_back(c->renderMode);
        if (c->renderMode == CanvasRenderMode::WorldSpace) continue;
        screen_roots_.push_back(c);
        screen_sorting_.push_back(c->sortingOrder);
    }
}

void UiSystem::Layout() { LayoutRoots(LayoutScope::Everything); }

void UiSystem::LayoutRoots(LayoutScope scope, WorldCanvasVisible world_visible, const void* context) {
    nodes_.clear();
    passes_.clear();
    const bool screen_only = scope == LayoutScope::ScreenOnly;
    for (Canvas* canvas : OrderedRootCanvases(screen_only ? RootSet::ScreenOnly : RootSet::All)) {
        if (canvas->renderMode == CanvasRenderMode::WorldSpace) {
            if (screen_only) continue;
            // Without a visibility callback every world canvas is laid out. A canvas the callback
            // refuses gets no pass, and the rectangles stored on its UiRects keep their earlier
            // values.
            if (world_visible && !world_visible(context, canvas->transform().position())) continue;
        }
        LayoutCanvas(*canvas);
    }
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    CanvasPass pass;
    pass.canvas = &canvas;
    pass.screen = canvas.renderMode != CanvasRenderMode::WorldSpace;
    pass.scale = ScaleOf(canvas, screen_size_);
    // first and end delimit a half-open range of nodes_; they are indices, so they survive the
    // vector growing during Visit.
    pass.first = nodes_.size();
    Visit(canvas.gameObject(), RootRect(canvas, screen_size_, pass.scale), pass, true);
    pass.end = nodes_.size();
    passes_.push_back(pass);
}

void UiSystem::Visit(GameObject& object, const Vec4& parent_units, CanvasPass& pass, bool root) {
    UiRect* rect = object.GetComponent<UiRect>();
    // The root takes the rectangle computed by RootRect as it is. An object without a UiRect
    // passes its parent's rectangle on to its children unchanged.
    const Vec4 units = root || !rect ? parent_units : LayoutRect(parent_units, SpecOf(*rect));
    Node node;
    node.object = &object;
    node.rect = rect;
    node.draw = pass.screen ? UnitsToScreen(units, pass.scale, screen_size_.y) : UnitsToYDown(units);
    if (rect) {
        rect->rect = units;
        // Objects on a world canvas get an empty screen rectangle; TouchPad, for one, tests for
        // that and reports (0, 0).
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
        // Counts down without the unsigned index wrapping: the range 3 to 6 is tested as 5, 4, 3.
        for (std::size_t i = pass->end; i-- > pass->first;) {
            const Node& n = nodes_[i];
            // Activity is tested again because a handler may have deactivated the object after the
            // layout.
            if (n.object->activeInHierarchy() && Contains(n.draw, p) && IsRaycastTarget(*n.object)) return n.object;
        }
    }
    return nullptr;
}

// Lays everything out anew, replacing nodes_ and passes_, so it must not be called while either is
// being iterated.
GameObject* UiSystem::HitTest(Vec2 p) {
    Layout();
    return HitTestLaidOut(p);
}

// ---- the frame ----

void UiSystem::OnInput() {
    LayoutRoots(LayoutScope::ScreenOnly);
    // Claims last for one frame: those made by the listeners or during pointer processing below
    // are still in place when ClickShortcuts runs last.
    claimed_keys_.clear();
    const Input& input = input_.input();
    // Copies: listeners come and go while handlers run; a removed one is skipped.
    const std::vector<UiFrameListener*> listeners = listeners_;
    auto still_listening = [this](UiFrameListener* l) {
        return std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end();
    };
    for (UiFrameListener* l : listeners)
        if (still_listening(l)) l->BeforePointerEvents(input);
    router_->Process(input);
    // Copied afresh, so a listener added during pointer processing gets its AfterPointerEvents in
    // this frame without a BeforePointerEvents.
    for (UiFrameListener* l : std::vector<UiFrameListener*>(listeners_))
        if (still_listening(l)) l->AfterPointerEvents(input);
    ClickShortcuts(input);
}

// Records the keys that went down rather than the name, so the claim reaches other rows bound to
// the same key. If rows A and B both list Escape, claiming A also holds back B's shortcut, unless
// another, unclaimed key of B went down in this frame.
void UiSystem::ClaimButtonDown(std::string_view name) {
    const Input& input = input_.input();
    const AxisBinding* row = input.key_map().Find(name);
    if (row == nullptr || row->source != AxisSource::Keys) return;
    for (const std::vector<Key>* keys : {&row->positive, &row->negative})
        for (Key k : *keys)
            if (input.GetKeyDown(k) && std::find(claimed_keys_.begin(), claimed_keys_.end(), k) == claimed_keys_.end())
                claimed_keys_.push_back(k);
}

void UiSystem::ClickShortcuts(const Input& input) {
    // Most frames no button goes down: look at the widgets only when one did.
    bool any_down = false;
    for (const AxisBinding& row : input.key_map().axes)
        if (row.source == AxisSource::Keys && input.GetButtonDown(row.name)) any_down = true;
    if (!any_down) return;
    // Down this frame by a key nobody claimed (a row's keys go down only when none was held).
    const auto down_unclaimed = [&](const AxisBinding& row) {
        if (!input.GetButtonDown(row.name)) return false;
        if (claimed_keys_.empty()) return true;
        for (const std::vector<Key>* keys : {&row.positive, &row.negative})
            for (Key k : *keys)
                if (input.GetKeyDown(k) && std::find(claimed_keys_.begin(), claimed_keys_.end(), k) == claimed_keys_.end())
                    return true;
        return false;
    };
    // Nodes are in drawing order, so the last match of a name is the topmost button.
    std::vector<std::pair<std::string, Ref<Button>>> topmost;
    for (const Node& n : nodes_) {
        const ButtonShortcut* shortcut = n.object->GetComponent<ButtonShortcut>();
        if (shortcut == nullptr || !shortcut->enabled() || shortcut->button.empty()) continue;
        if (!n.object->activeInHierarchy()) continue;
        const AxisBinding* row = input.key_map().Find(shortcut->button);
        if (row == nullptr) continue;
        Button* button = n.object->GetComponent<Button>();
        // Buttons that cannot be clicked are passed over before the topmost one is chosen, so they
        // do not displace a usable button of the same name beneath them.
        if (button == nullptr || !button->IsActiveAndEnabled() || !button->interactable) continue;
        if (!down_unclaimed(*row)) continue;
        auto it = std::find_if(topmost.begin(), topmost.end(), [&](const auto& t) { return t.first == shortcut->button; });
        // Held as a Ref rather than a pointer, because the Click of one button may destroy another
        // that is still waiting in this list.
        if (it == topmost.end()) topmost.emplace_back(shortcut->button, Ref<Button>(button));
        else it->second = Ref<Button>(button);
    }
    // A button covered where it stands (a panel's backdrop over the main panel) is not
    // pressed, just as a pointer could not press it.
    for (auto& [name, button] : topmost) {
        // Looked up and tested again here, since a button clicked earlier in this loop may have
        // removed or disabled this one.
        Button* b = button.Get();
        if (b == nullptr || !b->IsActiveAndEnabled()) continue;
        const UiRect* r = b->gameObject().GetComponent<UiRect>();
        const GameObject* hit = r ? HitTestLaidOut(r->ScreenCenter()) : nullptr;
        while (hit && hit != &b->gameObject()) hit = hit->parent();
        // The climb above accepts a hit on a descendant, such as the button's own label. It ends
        // in null when something else covers the centre, or when the button has no UiRect, and
        // then nothing is clicked.
        if (hit) b->Click();
    }
}

// ---- free functions ----

Vec2 ScreenSize() { return ScreenOf(Engine::Current()); }

// Works the rectangle out from the current layout settings instead of reading UiRect::rect, so it
// does not depend on a layout having run since the last change.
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
        // The root's own rectangle is already in units, so its UiRect must not be applied a second
        // time. Without a root canvas the chain starts from an empty rectangle at the topmost
        // object.
        start = 1;
    }
    for (std::size_t i = start; i < chain.size(); ++i)
        if (const UiRect* r = chain[i]->GetComponent<UiRect>()) units = LayoutRect(units, SpecOf(*r));
    return units;
}

}  // namespace st
