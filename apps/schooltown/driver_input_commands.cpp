/*
 * Turns automation requests about input and UI into clicks, injected events and UI queries. Each
 * handler first checks its request through the small helpers, which throw DriverError on bad
 * values, so a malformed request injects nothing. The touch, pointer, wheel, key, gamepad and axis
 * handlers then call Input, which reports a refusal as false plus a text that Check turns into a
 * DriverError. The press handler clicks the Button directly, while screen and hit talk to the UI
 * system.
 */
#include "apps/schooltown/driver_input_commands.h"

#include "engine/core/log.h"

#include <cmath>
#include <string>

#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace st::app {
namespace {

// Matches the exact lower-case word; any other text is an error rather than a default, so a
// misspelt phase is reported to the sender.
PointerPhase RequirePhase(const Json& req) {
    const std::string phase = Driver::Require(req, "phase", Json::value_t::string, "a string").get<std::string>();
    if (phase == "down") return PointerPhase::Down;
    if (phase == "move") return PointerPhase::Move;
    if (phase == "up") return PointerPhase::Up;
    throw DriverError("\"phase\" must be \"down\", \"move\" or \"up\", got \"" + phase + "\"");
}

float RequireFinite(const Json& req, const char* key) {
    const double v = Driver::Require(req, key, Json::value_t::number_float, "a number").get<double>();
    // Tested while still a double, before narrowing to float can lose anything: 1e9 itself passes,
    // while 1.1e9, infinity and NaN are refused.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) throw DriverError(std::string("\"") + key + "\" is out of range");
    return float(v);
}

Vec2 RequirePosition(const Json& req) { return {RequireFinite(req, "x"), RequireFinite(req, "y")}; }

int OptionalInt(const Json& req, const char* key, int fallback) {
    if (!req.contains(key)) return fallback;
    // Read as long long so that 3000000000 is still intact for the range check and is refused
    // instead of being cut down to a wrong int.
    const long long v = Driver::Require(req, key, Json::value_t::number_integer, "an integer").get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) throw DriverError(std::string("\"") + key + "\" is out of range");
    return int(v);
}

// The text must come by reference: callers pass the injecting call and its error string as
// arguments of one Check, and C++ does not fix which is evaluated first. A copy could be made
// before the call has filled in the reason.
void Check(bool ok, const std::string& error) {
    if (!ok) throw DriverError(error);
}

}  // namespace

// The handlers keep references to the driver, the engine, the UI system and Input, so all four
// must outlive the last request.
void AddInputCommands(Driver& driver, Engine& engine) {
    UiSystem& ui = engine.System<UiSystem>();
    Input& input = engine.System<InputSystem>().input();

    driver.Add("press", [&driver, &engine](const Json& req) -> Json {
        // A press is a click between frames: what a click on the next frame would meet started
        // (a scene swapped in at the end of the last frame) has started before it.
        engine.RunPendingStarts();
        // Looked up only after the pending starts, because a start may create, rename or remove
        // the object the request names.
        GameObject& o = driver.RequireObject(req);
        Button* button = o.GetComponent<Button>();
        if (!button) throw DriverError("object " + QuoteText(o.Path()) + " has no Button");
        if (!o.activeInHierarchy()) throw DriverError("button " + QuoteText(o.Path()) + " is inactive");
        if (!button->enabled()) throw DriverError("button " + QuoteText(o.Path()) + " is disabled");
        if (!button->interactable) throw DriverError("button " + QuoteText(o.Path()) + " is not interactable");
        // No hit test or pointer event is involved, so a button covered by another object can be
        // pressed too.
        button->Click();
        return Json{{"bindings", button->onClick.Count()}};
    });
    driver.Add("touch", [&input](const Json& req) -> Json {
        // A one-finger script can leave out the id; fingers held down together need different ids
        // to be told apart.
        const int id = OptionalInt(req, "id", 0);
        const PointerPhase phase = RequirePhase(req);
        const Vec2 at = RequirePosition(req);
        std::string error;
        Check(input.InjectTouch(id, phase, at, &error), error);
        return Json::object();
    });
    driver.Add("pointer", [&input](const Json& req) -> Json {
        const PointerPhase phase = RequirePhase(req);
        const Vec2 at = RequirePosition(req);
        const int button = OptionalInt(req, "button", 0);
        std::string error;
        Check(input.InjectPointer(phase, at, button, &error), error);
        return Json::object();
    });
    // The mouse wheel: {"cmd":"wheel","y":1} is one notch away from the user; "x" sideways.
    driver.Add("wheel", [&input](const Json& req) -> Json {
        if (!req.contains("x") && !req.contains("y")) throw DriverError("a wheel request needs \"y\" (or \"x\")");
        // A missing direction counts as no movement: {"y":1} gives the delta (0, 1).
        const Vec2 delta(req.contains("x") ? RequireFinite(req, "x") : 0.0f, req.contains("y") ? RequireFinite(req, "y") : 0.0f);
        std::string error;
        Check(input.InjectWheel(delta, &error), error);
        return Json::object();
    });
    driver.Add("key", [&input](const Json& req) -> Json {
        const std::string key = Driver::Require(req, "key", Json::value_t::string, "a string").get<std::string>();
        const std::string phase = Driver::Require(req, "phase", Json::value_t::string, "a string").get<std::string>();
        // RequirePhase does not fit here, since it would also let "move" through, which a key does
        // not have.
        if (phase != "down" && phase != "up") throw DriverError("\"phase\" must be \"down\" or \"up\", got \"" + phase + "\"");
        std::string error;
        Check(input.InjectKey(key, phase == "down", &error), error);
        return Json::object();
    });
    // A game controller, as the window's controller events feed it: {"button":"A","phase":"down"}
    // (A B X Y Back Start LeftShoulder RightShoulder LeftTrigger RightTrigger LeftStick
    // RightStick Up Down Left Right) or {"stick":"LeftX","value":0.8} (LeftX LeftY RightX
    // RightY, -1..1, y up).
    driver.Add("gamepad", [&input](const Json& req) -> Json {
        std::string error;
        // When a request holds both "button" and "stick", the button wins and the stick is
        // ignored.
        if (req.contains("button")) {
            const std::string button = Driver::Require(req, "button", Json::value_t::string, "a string").get<std::string>();
            const std::string phase = Driver::Require(req, "phase", Json::value_t::string, "a string").get<std::string>();
            if (phase != "down" && phase != "up") throw DriverError("\"phase\" must be \"down\" or \"up\", got \"" + phase + "\"");
            // The request's short name gets the prefix of the key names, so "A" is looked up as
            // "PadA". IsPadButton then refuses a name that is a known key but not a controller
            // button.
            const std::optional<Key> key = KeyFromName("Pad" + button);
            if (!key || !IsPadButton(*key)) throw DriverError("unknown controller button '" + button + "'");
            Check(input.InjectKey(KeyName(*key), phase == "down", &error), error);
            return Json::object();
        }
        if (req.contains("stick")) {
            const std::string stick = Driver::Require(req, "stick", Json::value_t::string, "a string").get<std::string>();
            const float value = RequireFinite(req, "value");
            // RequireFinite alone would let values up to 1e9 through.
            if (value < -1.0f || value > 1.0f) throw DriverError("\"value\" must be in -1..1");
            Check(input.InjectPadAxis("Pad" + stick, value, &error), error);
            return Json::object();
        }
        throw DriverError("a gamepad request needs \"button\" and \"phase\", or \"stick\" and \"value\"");
    });
    driver.Add("axis", [&input](const Json& req) -> Json {
        const std::string name = Driver::Require(req, "name", Json::value_t::string, "a string").get<std::string>();
        // An override is lifted by "clear":true or by "value":null, and "clear":true wins over a
        // number in "value". Each contains test must come first, because indexing a const Json
        // with a missing key is undefined.
        const bool clear = (req.contains("clear") && req["clear"] == true) || (req.contains("value") && req["value"].is_null());
        std::string error;
        if (clear) {
            Check(input.ClearAxisOverride(name, &error), error);
        } else {
            Check(input.SetAxisOverride(name, RequireFinite(req, "value"), &error), error);
        }
        return Json::object();
    });
    driver.Add("screen", [&ui](const Json& req) -> Json {
        // With neither side given this is a plain query; giving one side makes the other required.
        if (req.contains("width") || req.contains("height")) {
            const Vec2 size(RequireFinite(req, "width"), RequireFinite(req, "height"));
            if (!ui.SetScreenSize(size)) throw DriverError("the screen size must be at least 1 x 1 pixels");
        }
        // Reports the size the UI system now holds, rounded to whole pixels, so a width of 1280.4
        // reads as 1280.
        return Json{{"width", std::lround(ui.screen_size().x)}, {"height", std::lround(ui.screen_size().y)}};
    });
    driver.Add("hit", [&ui](const Json& req) -> Json {
        GameObject* hit = ui.HitTest(RequirePosition(req));
        return Json{{"path", hit ? Json(hit->Path()) : Json(nullptr)}};
    });
}

}  // namespace st::app
