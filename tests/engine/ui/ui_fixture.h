#pragma once
// A deterministic engine with its UI and input systems, and builders for canvases and rects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace st::test {

inline EngineConfig DeterministicUi() {
    EngineConfig c;
    c.deterministic = true;
    c.fixed_frame_dt = 1.0f / 60.0f;
    return c;
}

class UiTest : public ::testing::Test {
protected:
    UiTest() { engine.SetOperationInvoker(&Registry::InvokeByName); }

    GameObject& MakeCanvas(const std::string& name, int sorting_order = 0, GameObject* parent = nullptr) {
        GameObject& o = engine.scene().CreateObject(name, parent);
        o.AddComponent<UiRect>();
        o.AddComponent<Canvas>().sortingOrder = sorting_order;
        return o;
    }

    // A rect by its anchors (both at `anchor`), pivot, anchored position and size.
    GameObject& MakeRect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
        GameObject& o = engine.scene().CreateObject(name, &parent);
        UiRect& r = o.AddComponent<UiRect>();
        r.anchorMin = r.anchorMax = anchor;
        r.pivot = pivot;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return o;
    }

    // A rect centred on a screen point of the default 1280 x 590 screen (scale 1), where
    // reference units equal pixels and y flips; anchored at the parent's bottom-left corner.
    GameObject& MakeAt(const std::string& name, GameObject& parent, Vec2 screen_center, Vec2 size) {
        ui.Layout();
        const UiRect* p = parent.GetComponent<UiRect>();
        const Vec2 origin = p ? Vec2(p->rect.x, p->rect.y) : Vec2(0.0f);
        const Vec2 center(screen_center.x, 590.0f - screen_center.y);
        return MakeRect(name, parent, {0, 0}, {0.5f, 0.5f}, center - origin, size);
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }

    Engine engine{DeterministicUi()};
    UiSystem& ui = engine.System<UiSystem>();
    Input& input = engine.System<InputSystem>().input();
};

}  // namespace st::test
