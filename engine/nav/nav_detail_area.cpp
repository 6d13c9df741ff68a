#include "engine/nav/nav_detail_area.h"

#include "engine/core/engine.h"
#include "engine/scene/registry.h"

namespace st {

void NavDetailArea::Update() {
    // The navigation system (and every other system with a far rate) reads it from the engine.
    if (Engine* e = gameObject().scene().engine()) e->detailArea() = {transform().position(), radius};
}

void NavDetailArea::OnEnable() { Update(); }

void NavDetailArea::OnDisable() {
    if (Engine* e = gameObject().scene().engine()) e->detailArea() = {};
}

ST_REGISTER(NavDetailArea) { c.Field("radius", &NavDetailArea::radius); }

}  // namespace st
