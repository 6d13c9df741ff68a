#include "engine/nav/nav_detail_area.h"

#include "engine/core/engine.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/registry.h"

namespace st {

void NavDetailArea::Update() {
    if (Engine* e = gameObject().scene().engine()) {
        const Vec3 centre = transform().position();
        e->System<NavSystem>().SetDetailArea(centre, radius);
        e->detailArea() = {centre, radius};
    }
}

void NavDetailArea::OnEnable() { Update(); }

void NavDetailArea::OnDisable() {
    if (Engine* e = gameObject().scene().engine()) {
        if (NavSystem* nav = e->FindSystem<NavSystem>()) nav->SetDetailArea(Vec3(0), 0.0f);
        e->detailArea() = {};
    }
}

ST_REGISTER(NavDetailArea) { c.Field("radius", &NavDetailArea::radius); }

}  // namespace st
