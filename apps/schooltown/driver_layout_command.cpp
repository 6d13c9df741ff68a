/*
 * Answers the layout request by bringing the UI layout up to date and then walking the scene's
 * objects once, adding one JSON entry for each that is shown on a screen canvas.
 */
#include "apps/schooltown/driver_layout_command.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace st::app {

void AddLayoutCommand(Driver& driver, Engine& engine) {
    driver.Add("layout", [&engine](const Json&) -> Json {
        UiSystem& ui = engine.System<UiSystem>();
        // Comes before any rectangle is read, so changes made since the last frame are already in
        // the reply.
        ui.Layout();
        Json rects = Json::array();
        for (const auto& object : engine.scene().objects()) {
            if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
            const UiRect* rect = object->GetComponent<UiRect>();
            // Written as a negated comparison so that a NaN scale is skipped as well.
            if (rect == nullptr || !(rect->pixelsPerUnit > 0)) continue;  // not on a screen canvas
            const Vec4 r = rect->screenRect;
            Json entry{{"path", object->Path()}, {"rect", {r.x, r.y, r.z, r.w}},
                       {"button", object->GetComponent<Button>() != nullptr}};
            if (const Text* text = object->GetComponent<Text>(); text && text->IsActiveAndEnabled() && !text->text.empty()) {
                const float scale = rect->pixelsPerUnit;
                const float width = text->preferredWidth() * scale;
                entry["text"] = text->text;
                // At scale 2 a preferred width of 150 needs 300 pixels; in a rectangle 200 wide a
                // wrapping text reports 200, a non-wrapping one 300, which shows the overflow.
                entry["needs"] = {text->wrap ? std::min(width, r.z) : width, text->preferredHeight() * scale};
            }
            rects.push_back(std::move(entry));
        }
        return Json{{"width", std::lround(ui.screen_size().x)}, {"height", std::lround(ui.screen_size().y)},
                    {"rects", std::move(rects)}};
    });
}

}  // namespace st::app
