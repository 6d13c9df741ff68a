/*
 * Climbs from the object to the top of its parents, overwriting the canvas found so far so that
 * the outermost one wins, and replaces an unusable scale by 1 so the result is finite and
 * positive.
 */
#include "game/player/canvas_units.h"

#include <cmath>

#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace st::game {

float PixelsPerCanvasUnit(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    if (!root) return 1.0f;
    UiSystem* ui = UiSystem::For(*root);
    const float scale = ui ? ui->ScaleFactor(*root) : 1.0f;
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

}  // namespace st::game
