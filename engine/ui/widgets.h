#pragma once
// UI widgets: canvases (screen overlay or world space), rectangles laid out by anchors, pivot,
// anchored position and size, and the widgets on them: images, texts, buttons and sliders.
// A widget object carries a UiRect; the canvas above it decides where the rectangle lands.
// The layout pass, drawing and pointer events are the UiSystem's (engine/ui/ui_system.h).
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/enum_names.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_layout.h"

namespace st {

class UiRect : public Component {
    ST_COMPONENT(UiRect)
public:
    Vec2 anchorMin{0.5f, 0.5f};   // fractions of the parent rectangle, (0,0) bottom left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot offset from the anchor point, reference units
    Vec2 sizeDelta{100, 100};     // size beyond the anchors' span, reference units
    // Reference-unit rectangle (x, y of the bottom-left corner, width, height) within the
    // canvas, computed by the UI system's layout pass.
    Vec4 rect{0, 0, 0, 0};
    // Also from the layout pass, for rectangles on a screen-space canvas: the rectangle in
    // screen pixels (x, y of the top-left corner, y down, width, height) and the canvas
    // scale (pixels per reference unit; 0 when not laid out on a screen-space canvas).
    Vec4 screenRect{0, 0, 0, 0};
    float pixelsPerUnit = 0;

    static UiRect& Require(GameObject& object);
    Vec2 ScreenPivot() const;  // the pivot's screen position, pixels
    Vec2 ScreenCenter() const;
    bool ContainsScreenPoint(Vec2 point) const;  // left/top edges in, right/bottom out
};

enum class CanvasRenderMode : std::int32_t { ScreenSpaceOverlay = 0, WorldSpace = 2 };
std::span<const EnumName> StEnumNames(CanvasRenderMode);
std::span<const EnumName> StEnumNames(CanvasScaleMode);

// A canvas with no enabled canvas above it is a root canvas: it sets the reference space of
// everything below it. A canvas below another is laid out and drawn as part of that one (its
// own settings are not used). A screen-space canvas covers the screen (its size in reference
// units is the screen size over the scale factor); a world-space canvas is as large as its
// UiRect's sizeDelta (the reference resolution without a UiRect), around its pivot at the
// object's origin, and its object's transform places it in the world.
class Canvas : public Component {
    ST_COMPONENT(Canvas)
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Vec2 referenceResolution{1280, 590};  // the scaler's design size
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;       // 0 width, 1 height
    float worldUnitsPerPixel = 0.01f;      // world-space canvases: metres per reference unit
    bool faceCamera = true;                // world-space canvases turn toward the camera
    // World-space canvases: glyph pixels per reference unit when their texts are rasterised.
    float dynamicPixelsPerUnit = 2.0f;

    void OnEnable() override;
    void OnDisable() override;
};

class Image : public Component {
    ST_COMPONENT(Image)
public:
    Color color{1, 1, 1, 1};
    std::string sprite;  // picture name in assets/images, or empty for a plain rectangle
    bool raycastTarget = true;
};

enum class TextAnchor : std::int32_t {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
std::span<const EnumName> StEnumNames(TextAnchor);

class Text : public Component {
    ST_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 14;
    Color color{0.196f, 0.196f, 0.196f, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool raycastTarget = false;

    // Size the text wants at its font size, in reference units, from the font's real
    // metrics: the width unwrapped; the height wrapped to the rectangle's current width when
    // wrap is on and the object's UiRect has a width. Raise FontsUnavailable (naming the
    // package to install) when the fonts are missing.
    float preferredWidth() const;
    float preferredHeight() const;
};

// One click binding stored in scene data: the operation of a component on a target object,
// called with its argument (null for none). In scene files:
//   {"target": "Root/GameManager", "component": "GameManager", "op": "ExecutionEvent", "arg": 1}
struct ClickBinding {
    Ref<GameObject> target;
    std::string component;
    std::string op;
    nlohmann::json arg;  // null, number, boolean, string or an object path
};

// Clicks call the bindings in order. The Image on the button's object shows its state:
// its colour times pressedColor while held, times disabledColor when not interactable.
class Button : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
    ST_COMPONENT(Button)
public:
    bool interactable = true;
    List<ClickBinding> onClick;
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    // Calls every binding; false when not interactable. Faults end one binding, not the others.
    // A click from inside its own bindings (a loop) is refused with one error line.
    bool Click();
    bool pressed = false;  // held down by a pointer now (for the pressed look)

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;

private:
    void CallBinding(const ClickBinding& binding, std::size_t index);
    bool clicking_ = false;
};

// A horizontal slider, minimum at the left. Pressing or dragging on its rectangle sets the
// value from the pointer's position. The layout pass keeps the value in range and moves the
// optional fill rectangle (its right anchor) and handle rectangle (both horizontal anchors)
// to the value.
class Slider : public Component, public PointerDownHandler, public DragHandler {
    ST_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = true;
    bool wholeNumbers = false;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;

    // Clamped into [minValue, maxValue] (either order), rounded with wholeNumbers; a value
    // that is not a finite number is ignored.
    void SetValue(float v);
    float normalizedValue() const;  // 0..1; 0 when the range is empty
    void SetNormalizedValue(float t);
    // Keeps the value in range and places the fill and handle rectangles (the layout pass).
    void ApplyToRects();

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }

private:
    void SetFromScreen(Vec2 position);
};

}  // namespace st
