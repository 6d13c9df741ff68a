// Button: click bindings called through the registry, one fault ending one binding.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/registry.h"
#include "engine/ui/widgets.h"

namespace st {
namespace {

// The target's component of the class (or of a class registered as its base).
Component* FindComponentOfClass(const GameObject& target, const std::string& cls) {
    const Registry& registry = Registry::Get();
    for (const auto& c : target.components()) {
        for (const ClassInfo* info = registry.Find(c->TypeName()); info;
             info = info->base.empty() ? nullptr : registry.Find(info->base)) {
            if (info->name == cls) return c.get();
        }
        if (cls == c->TypeName()) return c.get();
    }
    return nullptr;
}

}  // namespace

bool Button::Click() {
    if (!interactable) return false;
    if (clicking_) {
        // A binding that clicks this button again (directly or through other buttons) would
        // recurse without end.
        Engine::ReportFault(*this, "Click", "clicked again from its own click bindings; the loop is cut");
        return false;
    }
    clicking_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{clicking_};
    // A copy: an operation may change this button's bindings.
    const std::vector<ClickBinding> bindings = onClick.Items();
    for (std::size_t i = 0; i < bindings.size(); ++i) CallBinding(bindings[i], i);
    return true;
}

void Button::CallBinding(const ClickBinding& binding, std::size_t index) {
    const std::string entry = "onClick[" + std::to_string(index) + "]";
    GameObject* target = binding.target.Get();
    if (!target) {
        Engine::ReportFault(*this, entry, "the target object is missing (" + binding.component + "." + binding.op + ")");
        return;
    }
    Component* component = FindComponentOfClass(*target, binding.component);
    if (!component) {
        Engine::ReportFault(*this, entry, "object '" + target->Path() + "' has no " + binding.component + " component");
        return;
    }
    const Json args = binding.arg.is_null() ? Json::array() : Json::array({binding.arg});
    Scene& scene = gameObject().scene();
    SceneRefs refs(scene);
    try {
        Registry::Get().Call(*component, binding.op, args, SetContext{&refs, &gameObject()});
    } catch (const FieldError& e) {
        Engine::ReportFault(*this, entry, e.what());  // the binding does not fit the operation
    } catch (const std::exception& e) {
        Engine::ReportFault(*component, binding.op, e.what());  // a fault inside the operation
    } catch (...) {
        Engine::ReportFault(*component, binding.op, "unknown failure");
    }
}

void Button::OnPointerDown(PointerEventData&) { pressed = interactable; }
void Button::OnPointerUp(PointerEventData&) { pressed = false; }
void Button::OnPointerClick(PointerEventData&) { Click(); }
void Button::OnDisable() { pressed = false; }

}  // namespace st
