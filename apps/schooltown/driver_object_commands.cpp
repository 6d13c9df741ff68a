/*
 * Adds requests that switch an object on or off, move or turn it, and project a world point to a
 * screen pixel. Vectors pass through RequireVec3, which throws DriverError before a bad one
 * reaches a transform.
 */
#include "apps/schooltown/driver_object_commands.h"

#include <cmath>

#include "engine/render/scene/render_world.h"
#include "engine/render/system/camera_pointer_ray.h"
#include "engine/ui/ui_system.h"

namespace st::app {
namespace {

Vec3 RequireVec3(const Json& req, const char* key) {
    const Json& v = Driver::Require(req, key, Json::value_t::array, "an array of 3 numbers");
    if (v.size() != 3) throw DriverError(std::string("\"") + key + "\" must be an array of 3 numbers");
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) throw DriverError(std::string("\"") + key + "\" must be an array of 3 numbers");
        const double d = v[i].get<double>();
        // Each component is tested as a double before narrowing; 1e7 is still accepted.
        if (!std::isfinite(d) || std::fabs(d) > 1e7) throw DriverError(std::string("\"") + key + "\" is out of range");
        out[i] = float(d);
    }
    return out;
}

}  // namespace

void AddObjectCommands(Driver& driver, Engine& engine) {
    InstallCameraPointerRay(engine);
    driver.Add("activate", [&driver](const Json& req) -> Json {
        GameObject& o = driver.RequireObject(req);
        o.SetActive(Driver::Require(req, "active", Json::value_t::boolean, "a boolean").get<bool>());
        // Replies with the effective state, which can stay false after "active":true when a parent
        // is inactive.
        return {{"active", o.activeInHierarchy()}};
    });
    driver.Add("place", [&driver](const Json& req) -> Json {
        GameObject& o = driver.RequireObject(req);
        if (!req.contains("position") && !req.contains("rotation"))
            throw DriverError("give \"position\" and/or \"rotation\"");
        // Position and rotation are independent: one that is left out keeps its present value.
        if (req.contains("position")) o.transform().SetPosition(RequireVec3(req, "position"));
        if (req.contains("rotation")) o.transform().SetEulerAngles(RequireVec3(req, "rotation"));
        return Json::object();
    });
    driver.Add("project", [&engine](const Json& req) -> Json {
        const Vec3 point = RequireVec3(req, "point");
        const RenderWorld* world = engine.FindSystem<RenderWorld>();
        // Without a render world, or when the camera gives no pixel for the point, the request
        // still succeeds and answers null for x and y.
        const std::optional<Vec2> pixel = world ? CameraScreenPoint(*world, point, ScreenSize()) : std::nullopt;
        if (!pixel) return {{"x", nullptr}, {"y", nullptr}};
        return {{"x", pixel->x}, {"y", pixel->y}};
    });
}

}  // namespace st::app
