#pragma once
// UiSystem: lays out the rectangles of every canvas, routes pointer events to the widgets,
// runs the touch widgets and produces the frame's draw data.
//
// Each frame, in OnInput (after the InputSystem, which it creates first):
//   1. the layout pass: for every active root canvas, every active object below it gets its
//      UiRect's rect (reference units) and, on screen-space canvases, its screenRect (pixels);
//      an object without a UiRect takes its parent's rectangle;
//   2. frame listeners (touch widgets) start their frame;
//   3. pointer events of the mouse (left button, pointer 0) and of every touch (pointer = its
//      finger id) are routed as pointer_handlers.h describes;
//   4. frame listeners end their frame (keyboard on the movement stick);
//   5. key-map buttons that went down click the topmost Button bound to them (button_shortcut.h),
//      except those pressed only by keys a frame listener claimed in step 4 (ClaimButtonDown).
// So behaviours read this frame's widget values in FixedUpdate, Update and later.
//
// Hit testing: the topmost active object under the point that is a raycast target (an
// enabled Image or Text with raycastTarget, or an enabled touch widget with raycastTarget),
// on screen-space canvases: a higher canvas sortingOrder is on top; at equal order, the later
// canvas in the hierarchy; within a canvas, children above their parent and later siblings
// above earlier ones. World-space canvases are drawn but take no pointer events. Object
// transforms do not move UI rectangles (only the canvas object's transform places a
// world-space canvas).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/key.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/widgets.h"

namespace st {

class Input;
class InputSystem;
class PointerRouter;

// Widgets that take part in every frame's pointer processing (step 2 and 4 above).
class UiFrameListener {
public:
    virtual void BeforePointerEvents(const Input&) {}
    virtual void AfterPointerEvents(const Input&) {}

protected:
    virtual ~UiFrameListener() = default;
};

class UiSystem : public EngineSystem {
public:
    static constexpr float kDefaultScreenWidth = 1280;
    static constexpr float kDefaultScreenHeight = 590;
    static constexpr float kDefaultDragThreshold = 10;  // pixels

    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The UiSystem of the engine running c's scene (created when absent); nullptr when the
    // scene is not live.
    static UiSystem* For(const Component& c);
    // The same without creating it (for leaving).
    static UiSystem* Existing(const Component& c);

    // The screen in pixels; the window sets it on every resize. False (and no change) for a
    // size that is not a finite number of at least 1 pixel each way.
    bool SetScreenSize(Vec2 pixels);
    Vec2 screen_size() const { return screen_size_; }
    float drag_threshold() const { return drag_threshold_; }
    void SetDragThreshold(float pixels);

    // Lays out every rectangle now, world-space canvases included. The frame lays out the
    // screen-space canvases by itself (world-space ones take no pointer events, so they are
    // laid out when a draw list is built).
    void Layout();
    // Pixels per reference unit of a canvas on this screen (1 for world-space canvases).
    float ScaleFactor(const Canvas& canvas) const;

    // The topmost raycast target at a screen point after a fresh layout, or nullptr.
    GameObject* HitTest(Vec2 screen_point);
    bool IsPointerOverUi(Vec2 screen_point) { return HitTest(screen_point) != nullptr; }

    // Lays out and fills `out` with this frame's quads. Texts are rasterised into
    // glyph_atlas() as needed: upload its dirty pages before drawing. A world-space canvas
    // for which `world_visible` (when given) answers false for its position is neither laid
    // out nor drawn (behind the camera, beyond the fog).
    using WorldCanvasVisible = bool (*)(const void* context, const Vec3& world_position);
    void BuildDrawList(UiDrawList& out, WorldCanvasVisible world_visible = nullptr,
                       const void* context = nullptr);
    GlyphAtlas& glyph_atlas() { return atlas_; }
    const GlyphAtlas& glyph_atlas() const { return atlas_; }

    // Registration by the components themselves (OnEnable / OnDisable).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddFrameListener(UiFrameListener& listener);
    void RemoveFrameListener(UiFrameListener& listener);
    // A frame listener that answered the key-map button `name` this frame (a focus scope's
    // "Focus Press") claims the keys that pressed it: a shortcut those keys alone pressed this
    // frame does not click, so one press never works two buttons. Unknown names claim nothing.
    void ClaimButtonDown(std::string_view name);

    void OnInput() override;
    void OnSceneUnloading(Scene& scene) override;

    // The hit test on the current layout, without laying out again (the pointer router).
    GameObject* HitTestLaidOut(Vec2 screen_point) const;
    Engine& engine() const { return engine_; }

private:
    struct Node {
        GameObject* object = nullptr;
        UiRect* rect = nullptr;  // null: the object takes its parent's rectangle
        Vec4 draw{0};            // screen pixels, or canvas units y down (world space)
    };
    struct CanvasPass {
        Canvas* canvas = nullptr;
        bool screen = true;
        float scale = 1;  // screen pixels per unit; world space: 1
        std::size_t first = 0, end = 0;  // nodes
    };
    struct TextCacheEntry {
        std::string text;
        TextStyle style;
        TextRect rect;
        std::uint64_t generation = 0;
        std::vector<GlyphQuad> quads;
        bool used = false;
        bool valid = false;
    };

    void LayoutCanvas(Canvas& canvas);
    void ClickShortcuts(const Input& input);
    // Root canvases (no enabled canvas above them) by sorting order, then hierarchy order, or
    // only the screen-space ones among them. Kept between frames: rebuilt when a canvas comes or
    // goes, the hierarchy changes or a looked-at canvas's sorting order or render mode changes.
    // The screen-space list looks only at its own canvases (the input pass must not cost the
    // thousands of world-space ones): a world-space canvas turned into a screen-space one is
    // noticed by the next full layout.
    enum class RootSet { All, ScreenOnly };
    const std::vector<Canvas*>& OrderedRootCanvases(RootSet set = RootSet::All);
    void RebuildCanvasOrder();
    enum class LayoutScope { Everything, ScreenOnly };
    void LayoutRoots(LayoutScope scope, WorldCanvasVisible world_visible = nullptr, const void* context = nullptr);
    void Visit(GameObject& object, const Vec4& parent_units, CanvasPass& pass, bool root);

    const std::vector<GlyphQuad>* TextQuads(const Text& text, const TextStyle& style, const TextRect& rect);
    void AppendNode(const Node& node, const CanvasPass& pass, std::vector<UiDrawQuad>& out, UiDrawList& list,
                    std::unordered_map<std::string, std::uint32_t>& image_index);

    Engine& engine_;
    InputSystem& input_;
    Vec2 screen_size_{kDefaultScreenWidth, kDefaultScreenHeight};
    float drag_threshold_ = kDefaultDragThreshold;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> ordered_roots_;
    std::vector<int> ordered_sorting_;  // sortingOrder of each ordered root when sorted
    std::vector<CanvasRenderMode> ordered_modes_;  // and its renderMode
    std::vector<Canvas*> screen_roots_;  // the screen-space ones of ordered_roots_, in order
    std::vector<int> screen_sorting_;
    bool order_dirty_ = true;
    const Scene* order_scene_ = nullptr;
    std::uint64_t order_hierarchy_version_ = 0;
    std::vector<UiFrameListener*> listeners_;
    std::vector<Key> claimed_keys_;  // this frame's, see ClaimButtonDown
    std::vector<Node> nodes_;
    std::vector<CanvasPass> passes_;
    std::unique_ptr<PointerRouter> router_;
    GlyphAtlas atlas_;
    std::unordered_map<const Text*, TextCacheEntry> text_cache_;
    bool fonts_missing_reported_ = false;
};

// The current engine's screen size in pixels (the default size when no engine runs).
Vec2 ScreenSize();

// The rectangle (reference units) that the layout pass would give this object now, walking
// up to its root canvas; an object without a UiRect takes its parent's. Used by Text's
// preferred height between layout passes.
Vec4 CurrentUnitsRect(const GameObject& object);

}  // namespace st
