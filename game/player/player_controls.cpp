#include "game/player/player_controls.h"

#include "engine/core/scene.h"
#include "engine/scene/registry.h"
#include "engine/ui/widgets.h"

namespace st::game {
namespace {
const Input*& InputSlot() {
    static const Input* input = nullptr;
    return input;
}
}  // namespace

StickReading ReadMovementStick(const GameObject& stick) {
    if (const ScriptedStick* s = stick.GetComponent<ScriptedStick>()) return {s->value, s->pressed};
    return {};
}

Vec2 ReadTurnDrag(const GameObject&) { return Vec2(0, 0); }

Vec2 ReadTouchPad(const GameObject&) { return Vec2(0, 0); }

void SetPlayerInput(const Input* input) { InputSlot() = input; }
const Input* PlayerInput() { return InputSlot(); }

float ReadAxis(const std::string& name) {
    const Input* input = InputSlot();
    return input ? input->GetAxis(name) : 0.0f;
}

bool ReadKey(const std::string& name) {
    const Input* input = InputSlot();
    return input && input->GetKey(std::string_view(name));
}

bool ReadKeyDown(const std::string& name) {
    const Input* input = InputSlot();
    return input && input->GetKeyDown(std::string_view(name));
}

float ScreenHeight(const GameObject& widget) {
    const Canvas* canvas = widget.GetComponentInParent<Canvas>();
    if (!canvas) canvas = widget.scene().FindComponent<Canvas>(true);
    return canvas ? canvas->referenceResolution.y : 0.0f;
}

ST_REGISTER(ScriptedStick) {
    c.Field("value", &ScriptedStick::value);
    c.Field("pressed", &ScriptedStick::pressed);
}

}  // namespace st::game
