// The widgets' fields and operations, settable from scene files and the driver. The values
// the layout pass computes (rect, screenRect) are not scene data and stay out.
#include "engine/ui/button_shortcut.h"
#include "engine/scene/registry.h"
#include "engine/ui/click_binding_codec.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/touch_widgets.h"
#include "engine/ui/widgets.h"

namespace st {

// The quoted strings are the names scene data uses. A C++ member can be renamed freely as long as
// its string stays the same.
ST_REGISTER(UiRect) {
    c.Field("anchorMin", &UiRect::anchorMin);
    c.Field("anchorMax", &UiRect::anchorMax);
    c.Field("pivot", &UiRect::pivot);
    c.Field("anchoredPosition", &UiRect::anchoredPosition);
    c.Field("sizeDelta", &UiRect::sizeDelta);
}

ST_REGISTER(Canvas) {
    // This enum and scaleMode have their value names in the tables of widgets.cpp; a new mode
    // needs an entry there as well.
    c.Field("renderMode", &Canvas::renderMode);
    c.Field("sortingOrder", &Canvas::sortingOrder);
    c.Field("referenceResolution", &Canvas::referenceResolution);
    c.Field("scaleMode", &Canvas::scaleMode);
    c.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    c.Field("worldUnitsPerPixel", &Canvas::worldUnitsPerPixel);
    c.Field("faceCamera", &Canvas::faceCamera);
    c.Field("dynamicPixelsPerUnit", &Canvas::dynamicPixelsPerUnit);
}

ST_REGISTER(Image) {
    c.Field("color", &Image::color);
    c.Field("sprite", &Image::sprite);
    // Starts true, whereas Text's starts false: by default an image takes the pointer from
    // whatever lies under it, while a label lets it through.
    c.Field("raycastTarget", &Image::raycastTarget);
}

ST_REGISTER(Text) {
    c.Field("text", &Text::text);
    c.Field("fontSize", &Text::fontSize);
    c.Field("color", &Text::color);
    c.Field("alignment", &Text::alignment);
    c.Field("wrap", &Text::wrap);
    c.Field("lineSpacing", &Text::lineSpacing);
    c.Field("raycastTarget", &Text::raycastTarget);
}

// The pressed flag is left out because it is running state, set while a pointer holds the button.
ST_REGISTER(Button) {
    c.Field("interactable", &Button::interactable);
    c.Field("onClick", &Button::onClick);
    c.Field("pressedColor", &Button::pressedColor);
    c.Field("disabledColor", &Button::disabledColor);
    // Being an operation, a click can itself be the target of another button's ClickBinding, with
    // component "Button" and op "Click".
    c.Op("Click", &Button::Click);
}

ST_REGISTER(Slider) {
    c.Field("minValue", &Slider::minValue);
    c.Field("maxValue", &Slider::maxValue);
    // Registered as the plain member, so setting it skips the rounding and clamping of SetValue.
    // The layout pass corrects it through ApplyToRects: 5 in a range of 0 to 1 becomes 1.
    c.Field("value", &Slider::value);
    c.Field("interactable", &Slider::interactable);
    c.Field("wholeNumbers", &Slider::wholeNumbers);
    c.Field("fillRect", &Slider::fillRect);
    c.Field("handleRect", &Slider::handleRect);
    // Rounds and clamps at once, but the fill and handle anchors follow only at the next
    // ApplyToRects.
    c.Op("SetValue", &Slider::SetValue);
}

ST_REGISTER(TouchStick) {
    // While this is false the hit test passes over the stick, and the pointer goes to the next
    // raycast target beneath it.
    c.Field<bool>("raycastTarget", &TouchStick::raycastTarget);
    c.Field("radius", &TouchStick::radius);
    c.Field("knob", &TouchStick::knob);
    c.Field("keyboard", &TouchStick::keyboard);
    c.Field("horizontalAxis", &TouchStick::horizontalAxis);
    c.Field("verticalAxis", &TouchStick::verticalAxis);
}

ST_REGISTER(TouchDragArea) {
    c.Field<bool>("raycastTarget", &TouchDragArea::raycastTarget);
    c.Field("horizontalAxis", &TouchDragArea::horizontalAxis);
    c.Field("verticalAxis", &TouchDragArea::verticalAxis);
    c.Field("axisSpeed", &TouchDragArea::axisSpeed);
    c.Field("mouseButton", &TouchDragArea::mouseButton);
    c.Field("stillWhilePinched", &TouchDragArea::stillWhilePinched);
}

ST_REGISTER(ButtonShortcut) { c.Field("button", &ButtonShortcut::button); }
ST_REGISTER(FocusScope) { c.Field("focusColor", &FocusScope::focusColor); }

ST_REGISTER(TouchPad) { c.Field<bool>("raycastTarget", &TouchPad::raycastTarget); }

}  // namespace st
