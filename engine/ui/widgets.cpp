// Rectangles, canvases and sliders; texts and buttons have their own files.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace st {
namespace {

// The numbers must equal the enumerators' values, so this table goes from 0 to 2: CanvasRenderMode
// defines no 1.
constexpr EnumName kRenderModeNames[] = {{0, "ScreenSpaceOverlay"}, {2, "WorldSpace"}};
constexpr EnumName kScaleModeNames[] = {{0, "MatchWidthOrHeight"}, {1, "Expand"}, {2, "Shrink"}};
constexpr EnumName kTextAnchorNames[] = {
    {0, "UpperLeft"},  {1, "UpperCenter"},  {2, "UpperRight"}, {3, "MiddleLeft"}, {4, "MiddleCenter"},
    {5, "MiddleRight"}, {6, "LowerLeft"}, {7, "LowerCenter"}, {8, "LowerRight"},
};

}  // namespace

std::span<const EnumName> StEnumNames(CanvasRenderMode) { return kRenderModeNames; }
std::span<const EnumName> StEnumNames(CanvasScaleMode) { return kScaleModeNames; }
std::span<const EnumName> StEnumNames(TextAnchor) { return kTextAnchorNames; }

// ---- UiRect ----

UiRect& UiRect::Require(GameObject& object) {
    // An existing UiRect is returned untouched; only an object without one gains a default
    // rectangle, 100 by 100 units, centred on its parent.
    if (UiRect* r = object.GetComponent<UiRect>()) return *r;
    return object.AddComponent<UiRect>();
}

Vec2 UiRect::ScreenPivot() const {
    // pivot.y counts up from the bottom while screenRect.y counts down from the top, hence 1 -
    // pivot.y: with y 100, height 50 and pivot.y 0.2 the result is 100 + 0.8 * 50 = 140.
    return {screenRect.x + pivot.x * screenRect.z, screenRect.y + (1.0f - pivot.y) * screenRect.w};
}

Vec2 UiRect::ScreenCenter() const { return {screenRect.x + screenRect.z * 0.5f, screenRect.y + screenRect.w * 0.5f}; }

bool UiRect::ContainsScreenPoint(Vec2 p) const {
    return p.x >= screenRect.x && p.y >= screenRect.y && p.x < screenRect.x + screenRect.z &&
           p.y < screenRect.y + screenRect.w;
}

// ---- Canvas ----

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::For(*this)) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Existing(*this)) ui->RemoveCanvas(*this);
}

// ---- Slider ----

void Slider::SetValue(float v) {
    if (!std::isfinite(v)) return;
    // The limits may be given in either order, but std::clamp requires the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // Rounding comes before clamping, so the limits win: with a maximum of 2.5, 2.7 rounds to 3
    // and ends as 2.5.
    if (wholeNumbers) v = std::round(v);
    if (std::isfinite(lo) && std::isfinite(hi)) v = std::clamp(v, lo, hi);
    value = v;
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    if (!std::isfinite(range) || range == 0 || !std::isfinite(value)) return 0.0f;
    // A reversed range works too, as both differences change sign: from 10 to 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::ApplyToRects() {
    // SetValue ignores a value that is not finite, so one written straight into the field is
    // replaced by minValue here.
    SetValue(std::isfinite(value) ? value : minValue);
    const float t = normalizedValue();
    if (UiRect* fill = fillRect.Get()) fill->anchorMax.x = t;
    // Both horizontal anchors get the same fraction, so the handle moves without stretching; the
    // fill moves only its right anchor and grows.
    if (UiRect* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::SetFromScreen(Vec2 position) {
    if (!interactable) return;
    const UiRect* r = gameObject().GetComponent<UiRect>();
    // Written as a negated comparison so that a NaN width is refused along with zero, the width
    // before any layout.
    if (!r || !(r->screenRect.z > 0)) return;
    SetNormalizedValue((position.x - r->screenRect.x) / r->screenRect.z);
    ApplyToRects();
}

void Slider::OnPointerDown(PointerEventData& data) { SetFromScreen(data.position); }
void Slider::OnDrag(PointerEventData& data) { SetFromScreen(data.position); }

}  // namespace st
