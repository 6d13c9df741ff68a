#pragma once
// UI widgets: canvases (screen overlay or world space), rectangles laid out by anchors, pivot,
// anchored position and size, and the widgets on them: images, texts, buttons and sliders.
// A widget object carries a UiRect; the canvas above it decides where the rectangle lands.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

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
    static UiRect& Require(GameObject& object);
};

enum class CanvasRenderMode : std::int32_t { ScreenSpaceOverlay = 0, WorldSpace = 2 };

class Canvas : public Component {
    ST_COMPONENT(Canvas)
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Vec2 referenceResolution{1280, 590};  // the scaler's design size
    float matchWidthOrHeight = 0.5f;       // 0 width, 1 height
    float worldUnitsPerPixel = 0.01f;      // world-space canvases: metres per reference unit
    bool faceCamera = true;                // world-space canvases turn toward the camera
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

    // Size the text wants at its font size, from the font's real metrics (wrapped to the
    // rectangle's width when wrap is on and the width is set).
    float preferredWidth() const;
    float preferredHeight() const;
};

// One click binding stored in scene data: the operation of a component on a target object,
// called with its argument (null for none).
struct ClickBinding {
    Ref<GameObject> target;
    std::string component;
    std::string op;
    nlohmann::json arg;  // null, number, boolean, string or an object path
};

class Button : public Behaviour {
    ST_COMPONENT(Button)
public:
    bool interactable = true;
    List<ClickBinding> onClick;
    // Calls every binding; false when not interactable. Faults end one binding, not the others.
    bool Click();
    bool pressed = false;  // held down by a pointer now (for the pressed look)
};

class Slider : public Component {
    ST_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = true;
    bool wholeNumbers = false;
    void SetValue(float v);
    float normalizedValue() const;
};

}  // namespace st
